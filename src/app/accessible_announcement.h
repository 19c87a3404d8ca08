// SPDX-License-Identifier: MIT
#pragma once

#include <QAccessibleObject>

namespace zelvo::app {

// What a screen reader learns of an Announcement (a status bar) and of its
// AnnouncedText (a notification named by the text): objects that are not
// drawn, linked to their parents but listed by none of them, so that the
// window's tree of controls stays as it is.
class AccessibleAnnouncement : public QAccessibleObject {
public:
    AccessibleAnnouncement(QObject* object, QAccessible::Role role);

    [[nodiscard]] QAccessibleInterface* parent() const override;
    [[nodiscard]] QAccessibleInterface* child(int index) const override;
    [[nodiscard]] int childCount() const override;
    [[nodiscard]] int indexOfChild(const QAccessibleInterface* child) const override;
    [[nodiscard]] QString text(QAccessible::Text t) const override;
    [[nodiscard]] QAccessible::Role role() const override;
    [[nodiscard]] QAccessible::State state() const override;

private:
    QAccessible::Role role_;
};

}  // namespace zelvo::app
