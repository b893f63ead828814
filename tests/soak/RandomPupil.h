// A pupil who does anything at random on the real window: clicks anywhere, types and
// pastes into the fields, presses the section buttons, "повторить" and "проверить".
// Each step checks what that one event must have done, then the window's invariants.
#pragma once

#include <cstdint>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "platform/controls/Graphics.h"
#include "platform/text/SysUtils.h"

class QPoint;
class QWidget;
class TControl;
class TForm1;

class RandomPupil {
public:
    RandomPupil(TForm1& form, std::uint64_t seed);
    ~RandomPupil();
    RandomPupil(const RandomPupil&) = delete;
    RandomPupil& operator=(const RandomPupil&) = delete;

    // Does one event and lets the window handle it. `done` says what the event was.
    // Returns an empty string when everything holds, else what is broken.
    std::string Step(std::string& done);

    std::size_t Conversions() const { return conversions_; }
    std::size_t FailedConversions() const { return failedConversions_; }
    std::size_t RealBoxes() const { return realBoxes_; }

private:
    class BoxAnswerer;

    std::uint64_t Below(std::uint64_t n) { return rng_() % n; }
    QWidget* ClickAt(const QPoint& point);
    QWidget* ClickOn(const TControl* control);
    void TypeSomething(std::string& done);
    void PasteSomething(std::string& done);
    void UseRealErrorBox(bool real);
    std::string JudgeChecks(const QWidget* target, const String (&texts)[2], const TColor (&frames)[2],
                            std::size_t shownBefore);

    TForm1& form_;
    std::mt19937_64 rng_;
    std::unique_ptr<BoxAnswerer> boxes_;
    // How many texts the exception display showed, and the last one. Only these: a walk
    // that kept them all would grow by itself.
    struct Messages {
        std::size_t count = 0;
        String last;
        void Add(String text)
        {
            ++count;
            last = std::move(text);
        }
    };
    Messages shown_;
    std::size_t conversions_ = 0, failedConversions_ = 0, realBoxes_ = 0;
};
