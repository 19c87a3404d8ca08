# SPDX-License-Identifier: MIT
"""The one wait of the Python tests and benchmarks: for a condition, with a
deadline, failing with what it waited for and what it saw last.

  wait_until(lambda: os.path.exists(socket), 20, "weston to open its socket")
"""

import time


def wait_until(condition, deadline_seconds, what, interval=0.05):
    """Polls condition() until it returns something truthy; returns that value.

    Raises TimeoutError naming `what` (a text, or a function that gives one
    then) and the last value seen when the deadline passes. Errors raised by
    condition() count as "not yet", except a failed assertion, which ends the
    wait at once.
    """
    deadline = time.monotonic() + deadline_seconds
    last = None
    while True:
        try:
            last = condition()
            if last:
                return last
        except AssertionError:
            raise
        except Exception as error:  # the target may be half-built or gone
            last = error
        if time.monotonic() >= deadline:
            description = what() if callable(what) else what
            raise TimeoutError(f"timed out waiting for {description}; last seen: {last!r}")
        time.sleep(interval)
