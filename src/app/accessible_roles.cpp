// SPDX-License-Identifier: MIT
#include "accessible_roles.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QString>

#include "error_dialog.h"
#include "uzelvo.h"

namespace zelvo::app {

namespace {

// Gives two window classes a role of their own by matching the class name Qt asks about, and
// returns null for other names, which leaves them to Qt.
QAccessibleInterface* AccessibleWithRole(const QString& className, QObject* object) {
    if (className == QLatin1String(Tfzelvo::staticMetaObject.className())) {
        return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Window);
    }
    if (className == QLatin1String(ErrorDialog::staticMetaObject.className())) {
        return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::AlertMessage);
    }
    return nullptr;
}

}  // namespace

// Qt asks the factory installed last first, so the order of installing decides between two that
// answer for the same class.
void InstallAccessibleRoles() { QAccessible::installFactory(AccessibleWithRole); }

}  // namespace zelvo::app
