// SPDX-License-Identifier: MIT
#include "accessible_announcement.h"

#include "announcement.h"

namespace zelvo::app {

// Presents a plain QObject to a screen reader, with the QObject tree serving as the accessible
// tree. The navigation methods all read the object's own parent and child list, so index, count
// and order agree. The role is fixed at construction, while the name is fetched from the object at
// each call.
AccessibleAnnouncement::AccessibleAnnouncement(QObject* object, QAccessible::Role role)
    : QAccessibleObject(object), role_(role) {}

QAccessibleInterface* AccessibleAnnouncement::parent() const {
    return QAccessible::queryAccessibleInterface(object()->parent());
}

QAccessibleInterface* AccessibleAnnouncement::child(int index) const {
    const QObjectList& children = object()->children();
    // Checked first because at() must not be given an index out of range, such as 0 when there are
    // no children.
    if (index < 0 || index >= children.size()) {
        return nullptr;
    }
    return QAccessible::queryAccessibleInterface(children.at(index));
}

int AccessibleAnnouncement::childCount() const {
    return static_cast<int>(object()->children().size());
}

int AccessibleAnnouncement::indexOfChild(const QAccessibleInterface* child) const {
    return child != nullptr ? static_cast<int>(object()->children().indexOf(child->object())) : -1;
}

QString AccessibleAnnouncement::text(QAccessible::Text t) const {
    // Null for an object that is no AnnouncedText, which then has an empty name.
    const auto* message = qobject_cast<const AnnouncedText*>(object());
    return t == QAccessible::Name && message != nullptr ? message->text() : QString();
}

QAccessible::Role AccessibleAnnouncement::role() const { return role_; }

QAccessible::State AccessibleAnnouncement::state() const {
    QAccessible::State state;
    state.invisible = true;
    return state;
}

}  // namespace zelvo::app
