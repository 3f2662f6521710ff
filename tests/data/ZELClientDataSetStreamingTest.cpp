/*
 * Checks that a TZELClientDataSet survives the trip through the component text format. TextOf
 * writes a component to binary and turns it into text; ReadBack goes the other way and has the
 * reader make the object from its class name. The tests compare the whole text, so the order of
 * the properties counts as well as their values.
 */
#include <zel/data/ZELClientDataSet.h>
#include <zel/platform/core/ClassRegistry.h>
#include <zel/platform/core/ObjectBinaryToText.h>
#include <zel/platform/core/ObjectTextToBinary.h>
#include <zel/platform/core/TMemoryStream.h>

#include <gtest/gtest.h>
#include <memory>

namespace zel {
namespace {

// WriteComponent leaves the stream at its end, so the position goes back to 0 before the converter
// reads.
QString TextOf(TComponent *component)
{
    TMemoryStream binary;
    binary.WriteComponent(component);
    binary.SetPosition(0);
    TMemoryStream text;
    ObjectBinaryToText(binary, text);
    return QString::fromUtf8(text.Bytes());
}

// The null argument gives the reader no existing object to fill, so it makes one; the caller owns
// the result.
std::unique_ptr<TComponent> ReadBack(const QString &text)
{
    TMemoryStream input(text.toUtf8());
    TMemoryStream binary;
    ObjectTextToBinary(input, binary);
    binary.SetPosition(0);
    std::unique_ptr<TComponent> component(binary.ReadComponent(nullptr));
    return component;
}

TEST(ZELClientDataSetStreamingTest, AFreshOneStoresItsFlagsWithoutDefaults)
{
    TZELClientDataSet data(nullptr);
    data.SetName("ZELClientDataSet1");
    EXPECT_TRUE(data.CommitEachAction());
    EXPECT_FALSE(data.DefaultReconcileError());
    EXPECT_FALSE(data.IdKeyOnly());
    EXPECT_TRUE(data.OnReconcileError);
    // Both False flags are written although nothing set them, while CommitEachAction, still True,
    // is left out. A form file therefore shows the first two even when untouched.
    EXPECT_EQ(TextOf(&data).toStdString(), "object ZELClientDataSet1: TZELClientDataSet\n"
                                           "  Aggregates = <>\n"
                                           "  Params = <>\n"
                                           "  DefaultReconcileError = False\n"
                                           "  IdKeyOnly = False\n"
                                           "end\n");
}

TEST(ZELClientDataSetStreamingTest, StoredValuesComeBackInTheirOrder)
{
    TZELClientDataSet data(nullptr);
    data.SetName("Data1");
    // One call yields two lines in the text below, CommandText and text, with the same statement.
    data.SetText("SELECT ID FROM ITEMS");
    data.SetDefaultReconcileError(true);
    data.SetCommitEachAction(false);
    data.SetIdKeyOnly(true);
    data.SetDesignPosition(112, 128);
    const QString text = TextOf(&data);
    EXPECT_EQ(text.toStdString(), "object Data1: TZELClientDataSet\n"
                                  "  Aggregates = <>\n"
                                  "  Params = <>\n"
                                  "  CommandText = 'SELECT ID FROM ITEMS'\n"
                                  "  text = 'SELECT ID FROM ITEMS'\n"
                                  "  DefaultReconcileError = True\n"
                                  "  CommitEachAction = False\n"
                                  "  IdKeyOnly = True\n"
                                  "  Left = 112\n"
                                  "  Top = 128\n"
                                  "end\n");

    // Made through the class registry, as a form is read.
    const std::unique_ptr<TComponent> component = ReadBack(text);
    auto *copy = qobject_cast<TZELClientDataSet *>(component.get());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->GetText(), "SELECT ID FROM ITEMS");
    EXPECT_TRUE(copy->DefaultReconcileError());
    EXPECT_FALSE(copy->CommitEachAction());
    EXPECT_TRUE(copy->IdKeyOnly());
    EXPECT_FALSE(copy->Active());
    // The text has no line for this handler, so the new object must have set it up itself.
    EXPECT_TRUE(copy->OnReconcileError);
    // Writing the copy again also catches a property that was read wrongly but has no check above.
    EXPECT_EQ(TextOf(copy).toStdString(), text.toStdString());
}

TEST(ZELClientDataSetStreamingTest, IsRegisteredForStreaming)
{
    EXPECT_EQ(FindClass("TZELClientDataSet"), &TZELClientDataSet::staticMetaObject);
}

} // namespace
} // namespace zel
