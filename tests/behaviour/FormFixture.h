// A fresh trainer window for each test, built, created and shown as the program does it,
// with helpers that drive it through real Qt input events.
#pragma once

#include <gtest/gtest.h>

#include <functional>

#include <QApplication>
#include <QImage>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include "app/Unit1.h"
#include "platform/forms/PlatformStartup.h"

inline void InstallUnexpectedErrorBoxCheck()
{
    Application->SetMessageBoxForTesting([](const String& text, const String&) {
        ADD_FAILURE() << "unexpected error box: " << ToUtf8(text);
    });
}

// The real modal box for the length of a scope.
struct RealErrorBox {
    RealErrorBox() { Application->SetMessageBoxForTesting(nullptr); }
    ~RealErrorBox() { InstallUnexpectedErrorBoxCheck(); }
};

// Runs the real loop with `action` posted into it; true when the loop ended by itself
// (a quit), false when the watchdog had to stop it.
inline bool LoopEndsAfter(const std::function<void()>& action)
{
    Application->ResetTerminatedForTesting();
    bool watchdogFired = false;
    QTimer::singleShot(0, action);
    QTimer watchdog;
    watchdog.setSingleShot(true);
    QObject::connect(&watchdog, &QTimer::timeout, [&] {
        watchdogFired = true;
        QCoreApplication::exit(0);
    });
    watchdog.start(5000);
    Application->Run();
    return !watchdogFired && Application->Terminated();
}

class FormTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Application->CreateForm(Form1);
        form = Form1;
        form->Show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form->Widget()));
        form->Widget()->activateWindow();
        QApplication::processEvents();
    }

    void TearDown() override
    {
        if (Form1) Form1->Free();
        Form1 = nullptr;
        form = nullptr;
        QApplication::processEvents();
    }

    // A press and release of the left button in the middle of the control.
    static void Click(TControl* control)
    {
        QWidget* w = control->Widget();
        QTest::mouseClick(w, Qt::LeftButton, Qt::NoModifier, QPoint(w->width() / 2, w->height() / 2));
    }

    // A key typed with whatever has the focus.
    static void Key(Qt::Key key, Qt::KeyboardModifiers mods = Qt::NoModifier, const QString& text = {})
    {
        QWidget* target = QApplication::focusWidget();
        if (!target) target = Form1->Widget();
        QTest::sendKeyEvent(QTest::KeyAction::Click, target, key, text, mods);
    }

    // Characters typed one by one into the focused control.
    static void Type(const QString& text)
    {
        for (QChar ch : text) {
            QWidget* target = QApplication::focusWidget();
            if (!target) target = Form1->Widget();
            QTest::sendKeyEvent(QTest::KeyAction::Click, target, Qt::Key_unknown, QString(ch), Qt::NoModifier);
        }
    }

    // What the window shows right now.
    QImage Grab() const { return form->Widget()->grab().toImage(); }

    // The colour of a pixel at a control's point (x, y).
    QColor PixelOf(TControl* control, int x, int y) const
    {
        const QPoint p = control->Widget()->mapTo(form->Widget(), QPoint(x, y));
        return Grab().pixelColor(p);
    }

    TForm1* form = nullptr;
};
