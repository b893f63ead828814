// The top-level widget behind a TForm (private to the platform layer).
#pragma once

#include <QWidget>

class TForm;

class FormWidget : public QWidget {
public:
    explicit FormWidget(TForm* owner);
    TForm* Owner() const { return owner_; }

protected:
    void closeEvent(QCloseEvent* event) override;
    bool focusNextPrevChild(bool next) override;
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    TForm* owner_;
};
