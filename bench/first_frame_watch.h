// SPDX-License-Identifier: MIT
// What the probes preloaded into a Qt program share (bench/first_frame_probe.cpp,
// bench/press_to_paint_probe.cpp): a call once the program's first frame is
// on screen, and the drain of the work queued behind a frame.
//
// - At load a probe registers a start-up routine with Qt; Qt runs it inside
//   the QCoreApplication constructor, where it installs an application-wide
//   event filter, which sees every event of every object.
// - The first QEvent::Paint to a widget means the window is being painted;
//   Qt paints all its widgets and flushes the frame to the window server
//   before control returns to the event loop. A zero-timer queued then fires
//   after that, in the next round of the loop.
#pragma once

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QEvent>
#include <QEventLoop>
#include <QObject>
#include <QTimer>

namespace probe {

// Handles what is already waiting (queued events, replies from the server);
// an event loop that still finds work after this many rounds is not idle.
inline void DrainEvents() {
    constexpr int kMaxDrainRounds = 100;
    QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance();
    for (int round = 0; dispatcher != nullptr && round < kMaxDrainRounds; ++round) {
        if (!dispatcher->processEvents(QEventLoop::AllEvents)) break;
    }
}

// Calls `then` in the first round of the event loop after the first frame.
class FirstFrameWatch : public QObject {
public:
    explicit FirstFrameWatch(void (*then)()) : then_(then) {}

    bool eventFilter(QObject* receiver, QEvent* event) override {
        if (!framePainted_ && event->type() == QEvent::Paint && receiver->isWidgetType()) {
            framePainted_ = true;
            QTimer::singleShot(0, then_);
        }
        return false;
    }

private:
    void (*const then_)();
    bool framePainted_ = false;
};

// For the probe's start-up routine, which Qt runs with the application made.
inline void WatchFirstFrame(void (*then)()) {
    QCoreApplication::instance()->installEventFilter(new FirstFrameWatch(then));
}

}  // namespace probe
