// SPDX-License-Identifier: MIT
#include "accessibility.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QString>

#include "accessible_announcement.h"
#include "accessible_edit_field.h"
#include "announcement.h"
#include "edit_field.h"
#include "error_dialog.h"
#include "uzelvo.h"

namespace zelvo::app {

namespace {

// Picks an accessible interface by class name. IsClass compares the name Qt passes in with the one
// in T's meta-object; the factory runs through these comparisons and casts the object to the
// matching type. InstallAccessibility hands the factory to Qt, which calls it when it needs an
// interface for an object.
template <typename T>
bool IsClass(const QString& className) {
    return className == QLatin1String(T::staticMetaObject.className());
}

QAccessibleInterface* OurAccessibleInterface(const QString& className, QObject* object) {
    if (IsClass<Tfzelvo>(className)) {
        return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Window);
    }
    if (IsClass<ErrorDialog>(className)) {
        return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::AlertMessage);
    }
    if (IsClass<EditField>(className)) {
        return new AccessibleEditField(static_cast<EditField*>(object));
    }
    if (IsClass<Announcement>(className)) {
        return new AccessibleAnnouncement(object, QAccessible::StatusBar);
    }
    if (IsClass<AnnouncedText>(className)) {
        return new AccessibleAnnouncement(object, QAccessible::Notification);
    }
    // Null leaves the name to Qt, which then asks again with the name of the base class, so a
    // subclass of EditField still ends up with the interface for EditField.
    return nullptr;
}

}  // namespace

void InstallAccessibility() { QAccessible::installFactory(OurAccessibleInterface); }

}  // namespace zelvo::app
