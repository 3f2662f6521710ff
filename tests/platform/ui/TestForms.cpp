/*
 * Gives the controls' tests the bytes of their form resource, key presses on the focused widget
 * and the place of a date picker's button; loading this unit also registers TRecordingPanel.
 */
#include "TestForms.h"

#include <zel/platform/core/ClassRegistry.h>
#include <zel/platform/core/TResourceStream.h>

#include <QApplication>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QTest>

#include <gtest/gtest.h>

namespace zel::test {

namespace {

// The comma expression yields true after the call, which lets a static initialiser do the
// registration.
[[maybe_unused]] const bool registered = (RegisterClass<TRecordingPanel>(), true);

} // namespace

QByteArray TestFormDescription()
{
    TResourceStream stream(QStringLiteral("TTESTFORM"));
    return stream.Bytes();
}

void Press(Qt::Key key, Qt::KeyboardModifiers modifiers)
{
    QWidget *focus = QApplication::focusWidget();
    ASSERT_NE(focus, nullptr) << "no widget has the focus";
    QTest::keyClick(focus, key, modifiers);
}

QPoint DropDownButton(TDateTimePicker *picker)
{
    QStyleOptionComboBox option;
    option.initFrom(picker->Widget());
    // Set by hand, since initFrom copies only general widget state such as the rectangle and font.
    option.editable = true;
    option.subControls = QStyle::SC_All;
    return picker->Widget()
        ->style()
        ->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxArrow, picker->Widget())
        .center();
}

} // namespace zel::test
