// SPDX-License-Identifier: MIT
// Preloaded (LD_PRELOAD) into pzelvo by bench/page/desktop_presses.py, this
// times presses of "Berechnen" in the desktop window as bench/page/measure.mjs
// times them in the page, without any help from the program itself:
//
// - Once the window's first frame is painted and the work queued behind it
//   done (first_frame_watch.h), it presses
//   the button PRESS_TO_PAINT_PROBE_COUNT times, alternating two equations
//   so that every press changes the fields.
// - Before each press it types the equation into the entries and lets the
//   window paint them; a press is the button's click(), as the page's is the
//   element's click(): the handler, the solve and the fields' update run
//   inside it.
// - A press ends when x1's paint event has been handled, the frame flushed to
//   the window server and the work queued behind it done: the first event
//   loop round after the paint, as in the page the first task after the frame.
//
// It writes the median milliseconds to the file PRESS_TO_PAINT_PROBE_REPORT
// and ends the process with _exit; it exits with 2 when a field shows another
// answer than the one expected, or the window lacks a control.
#include <unistd.h>

#include <QAbstractButton>
#include <QApplication>
#include <QEvent>
#include <QLineEdit>
#include <QObject>
#include <QTimer>
#include <QWidget>
#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <vector>

#include "first_frame_watch.h"

namespace {

using probe::DrainEvents;

struct Equation {
    const char* a;
    const char* b;
    const char* c;
    const char* x1;
};

// The page's benchmark presses the same two.
constexpr std::array<Equation, 2> kEquations{{
    {"1", "-1000000", "10000", "1.000.000,00"},
    {"1", "-3", "2", "2,00"},
}};

double MonotonicMilliseconds() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

[[noreturn]] void Fail(const char* why) {
    std::fprintf(stderr, "press_to_paint_probe: %s\n", why);
    _exit(2);
}

template <typename Control>
Control* ControlNamed(const char* name) {
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (auto* control = window->findChild<Control*>(QString::fromLatin1(name))) {
            return control;
        }
    }
    Fail("the window lacks a control it names");
}

class PressTimer : public QObject {
public:
    explicit PressTimer(int presses)
        : presses_(presses),
          a_(ControlNamed<QLineEdit>("eA")),
          b_(ControlNamed<QLineEdit>("eB")),
          c_(ControlNamed<QLineEdit>("eC")),
          x1_(ControlNamed<QLineEdit>("ex1")),
          button_(ControlNamed<QAbstractButton>("b_berechnen")) {
        x1_->installEventFilter(this);
    }

    void PressNext() {
        if (static_cast<int>(times_.size()) == presses_) {
            Report();
        }
        const Equation& equation = kEquations[times_.size() % kEquations.size()];
        a_->setText(QString::fromLatin1(equation.a));
        b_->setText(QString::fromLatin1(equation.b));
        c_->setText(QString::fromLatin1(equation.c));
        DrainEvents();
        pressing_ = true;
        start_ = MonotonicMilliseconds();
        button_->click();
    }

    bool eventFilter(QObject* receiver, QEvent* event) override {
        if (pressing_ && receiver == x1_ && event->type() == QEvent::Paint) {
            pressing_ = false;
            QTimer::singleShot(0, this, &PressTimer::PressEnded);
        }
        return false;
    }

private:
    void PressEnded() {
        DrainEvents();
        times_.push_back(MonotonicMilliseconds() - start_);
        const Equation& equation = kEquations[(times_.size() - 1) % kEquations.size()];
        if (x1_->text() != QString::fromLatin1(equation.x1)) {
            Fail("x1 shows another answer than expected");
        }
        PressNext();
    }

    [[noreturn]] void Report() {
        std::sort(times_.begin(), times_.end());
        if (const char* path = std::getenv("PRESS_TO_PAINT_PROBE_REPORT")) {
            if (std::FILE* report = std::fopen(path, "w")) {
                std::fprintf(report, "%.3f\n", times_[times_.size() / 2]);
                std::fclose(report);
            }
        }
        _exit(0);
    }

    const int presses_;
    QLineEdit* const a_;
    QLineEdit* const b_;
    QLineEdit* const c_;
    QLineEdit* const x1_;
    QAbstractButton* const button_;
    std::vector<double> times_;
    double start_ = 0;
    bool pressing_ = false;
};

int Presses() {
    const char* count = std::getenv("PRESS_TO_PAINT_PROBE_COUNT");
    const int presses = count != nullptr ? std::atoi(count) : 0;
    if (presses <= 0) Fail("PRESS_TO_PAINT_PROBE_COUNT names no number of presses");
    return presses;
}

void StartPresses() {
    DrainEvents();
    (new PressTimer(Presses()))->PressNext();
}

void InstallWatch() { probe::WatchFirstFrame(&StartPresses); }

[[gnu::constructor]] void RegisterWithQt() { qAddPreRoutine(&InstallWatch); }

}  // namespace
