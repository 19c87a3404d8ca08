// SPDX-License-Identifier: MIT
#include "program_name.h"

#include <QFile>
#include <QFileInfo>
#include <QtGlobal>

#if defined(Q_OS_WIN)
#include <qt_windows.h>

#include <vector>
#endif

namespace zelvo::app {

namespace {

QString ProgramFilePath() {
#if defined(Q_OS_WIN)
    // The system cuts a path that does not fit and says so only by filling
    // the whole buffer.
    std::vector<wchar_t> path(MAX_PATH);
    for (;;) {
        const DWORD length =
            GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
        if (length < path.size()) {
            return QString::fromWCharArray(path.data(), static_cast<qsizetype>(length));
        }
        path.resize(path.size() * 2);
    }
#else
    return QFile::symLinkTarget(QStringLiteral("/proc/self/exe"));
#endif
}

}  // namespace

QString ProgramName() { return QFileInfo(ProgramFilePath()).completeBaseName(); }

}  // namespace zelvo::app
