/*
 * Checks that events named in a form's text description reach the form's own methods, and that the
 * bindings survive being written out again. A description is turned into the binary format, read
 * into a TEventForm and driven with simulated clicks and keys, which the form's slots record in
 * two lists. For the way back the form is written as binary and converted to text, so that the
 * tests can search it for the event lines.
 */
#include "EventForms.h"
#include "TestForms.h"

#include <zel/platform/core/Exceptions.h>
#include <zel/platform/core/ObjectBinaryToText.h>
#include <zel/platform/core/ObjectTextToBinary.h>
#include <zel/platform/core/TMemoryStream.h>
#include <zel/platform/core/TReader.h>

#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>
#include <memory>

using namespace zel;
using namespace zel::test;

namespace {

QByteArray binaryOf(const QByteArray &text)
{
    TMemoryStream input(text);
    TMemoryStream output;
    ObjectTextToBinary(input, output);
    return output.Bytes();
}

QString textOf(TComponent *root)
{
    TMemoryStream image;
    image.WriteComponent(root);
    // Writing leaves the position behind the image, so the conversion needs it back at the start
    // to find anything to read.
    image.SetPosition(0);
    TMemoryStream text;
    ObjectBinaryToText(image, text);
    return QString::fromUtf8(text.Bytes());
}

// A form read from a text description, shown so that clicks reach it.
std::unique_ptr<TEventForm> loadForm(const QByteArray &description)
{
    auto form = std::make_unique<TEventForm>(nullptr);
    TMemoryStream stream(binaryOf(description));
    TReader reader(stream);
    // The reader fills the object handed to it, and raises EReadError if an event names a method
    // that this object does not have.
    reader.ReadRootComponent(form.get());
    return form;
}

const QByteArray boundForm = R"(object EventForm1: TEventForm
  Caption = 'Events'
  object Button1: TButton
    Left = 8
    Top = 8
    Caption = 'Search'
    Default = True
    OnClick = ButtonClick
  end
  object Button2: TButton
    Left = 8
    Top = 40
    Caption = 'Other'
  end
  object Edit1: TEdit
    Left = 8
    Top = 72
    OnChange = EditChange
  end
end
)";

} // namespace

TEST(EventBinding, DescriptionBindsEventsToTheFormsMethods)
{
    std::unique_ptr<TEventForm> form = loadForm(boundForm);
    // The description stores no Visible, so reading it leaves the form hidden until this call.
    form->Show();
    QTest::mouseClick(form->Button1->Widget(), Qt::LeftButton);
    ASSERT_EQ(form->clicked.size(), 1);
    EXPECT_EQ(form->clicked[0], form->Button1);
    QTest::mouseClick(form->Button2->Widget(), Qt::LeftButton);
    EXPECT_EQ(form->clicked.size(), 1) << "Button2 has no handler";

    form->Edit1->SetFocus();
    QTest::keyClicks(form->Edit1->Widget(), "ab");
    // The handler runs once per key and records the whole text, hence "a" and then "ab".
    EXPECT_EQ(form->changes, (QList<QString>{"a", "ab"}));
}

TEST(EventBinding, EnterClicksTheDefaultButtonUnlessDisabled)
{
    std::unique_ptr<TEventForm> form = loadForm(boundForm);
    form->Show();
    form->Edit1->SetFocus();
    QTest::keyClick(form->Edit1->Widget(), Qt::Key_Return);
    ASSERT_EQ(form->clicked.size(), 1);
    EXPECT_EQ(form->clicked[0], form->Button1);

    // The earlier Enter has already left one entry, so an unchanged count of 1 means the disabled
    // button was not clicked.
    form->Button1->SetEnabled(false);
    QTest::keyClick(form->Edit1->Widget(), Qt::Key_Return);
    EXPECT_EQ(form->clicked.size(), 1);
}

TEST(EventBinding, MissingMethodFailsNamingFormComponentEventAndMethod)
{
    QByteArray description = boundForm;
    description.replace("OnClick = ButtonClick", "OnClick = SearchButtonClick");
    try {
        loadForm(description);
        FAIL() << "a description naming a missing method was read";
    } catch (const EReadError &e) {
        for (const char *part :
             {"EventForm1", "TEventForm", "Button1", "OnClick", "SearchButtonClick"})
            EXPECT_TRUE(e.Message().contains(QLatin1String(part)))
                << part << " missing from: " << e.Message().toStdString();
    }
}

TEST(EventBinding, WritingTheFormWritesTheBindingsBack)
{
    std::unique_ptr<TEventForm> form = loadForm(boundForm);
    const QString text = textOf(form.get());
    EXPECT_TRUE(text.contains("    OnClick = ButtonClick\n")) << text.toStdString();
    EXPECT_TRUE(text.contains("    OnChange = EditChange\n")) << text.toStdString();
    // Button2 has no handler and so no OnClick line. The search is case-sensitive, so the
    // "onClick" inside ButtonClick does not add to the count.
    EXPECT_EQ(text.count("OnClick"), 1) << text.toStdString();
}

TEST(EventBinding, HandlerAssignedInCodeIsWrittenByNameOnlyWhenItIsTheFormsMethod)
{
    std::unique_ptr<TEventForm> form = loadForm(boundForm);
    form->Button2->OnClick = TNotifyEvent::Method(form.get(), "ButtonClick");
    // A lambda has no method name to store, and it replaces the binding that was read, so OnChange
    // disappears from the text.
    form->Edit1->OnChange = [](TObject *) {};
    const QString text = textOf(form.get());
    EXPECT_EQ(text.count("OnClick = ButtonClick"), 2) << text.toStdString();
    EXPECT_FALSE(text.contains("OnChange")) << text.toStdString();

    // What was written reads back into a form whose buttons call the same method.
    std::unique_ptr<TEventForm> copy = loadForm(text.toUtf8());
    copy->Show();
    QTest::mouseClick(copy->Button2->Widget(), Qt::LeftButton);
    ASSERT_EQ(copy->clicked.size(), 1);
    EXPECT_EQ(copy->clicked[0], copy->Button2);
}
