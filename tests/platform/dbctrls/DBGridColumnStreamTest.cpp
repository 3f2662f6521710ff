/*
 * Sends a form with a grid through the component streams and back: text is converted to binary,
 * read into a TForm, written out as binary and converted to text again. The check box values of
 * the grid's columns are checked on the loaded objects and in the final text.
 */
#include <zel/platform/core/ObjectBinaryToText.h>
#include <zel/platform/core/ObjectTextToBinary.h>
#include <zel/platform/core/TMemoryStream.h>
#include <zel/platform/dbctrls/TDBGrid.h>
#include <zel/platform/ui/TForm.h>

#include <gtest/gtest.h>

#include <memory>

namespace zel::test {
namespace {

// A column's check box values come from a form's description and go back into it; a column
// without them stores neither.
TEST(DBGridColumnStream, CheckBoxValuesAreReadAndWritten)
{
    const QString text = "object Form1: TForm\n"
                         "  object Grid1: TDBGrid\n"
                         "    Columns = <\n"
                         "      item\n"
                         "        FieldName = 'NUMERO'\n"
                         "      end\n"
                         "      item\n"
                         "        FieldName = 'PAYEE'\n"
                         "        ValueChecked = 'O'\n"
                         "        ValueUnchecked = 'N'\n"
                         "      end>\n"
                         "  end\n"
                         "end\n";
    TMemoryStream input(text.toUtf8());
    TMemoryStream binary;
    ObjectTextToBinary(input, binary);
    // Converting left the position at the end of what was written, so reading has to start over
    // from the beginning.
    binary.SetPosition(0);
    const std::unique_ptr<TForm> form(TComponent::Create<TForm>(nullptr));
    binary.ReadComponent(form.get());

    auto *grid = qobject_cast<TDBGrid *>(form->FindComponent("Grid1"));
    ASSERT_NE(grid, nullptr);
    ASSERT_EQ(grid->Columns()->Count(), 2);
    // The first item names no check box values, so the property reads as empty.
    EXPECT_EQ(grid->Columns()->Items(0)->ValueChecked(), "");
    EXPECT_EQ(grid->Columns()->Items(1)->ValueChecked(), "O");
    EXPECT_EQ(grid->Columns()->Items(1)->ValueUnchecked(), "N");

    TMemoryStream written;
    written.WriteComponent(form.get());
    // Rewound for the same reason as above.
    written.SetPosition(0);
    TMemoryStream output;
    ObjectBinaryToText(written, output);
    const QString back = QString::fromUtf8(output.Bytes());
    EXPECT_TRUE(back.contains("        FieldName = 'PAYEE'\n"
                              "        ValueChecked = 'O'\n"
                              "        ValueUnchecked = 'N'\n"))
        << back.toStdString();
    // The search respects case, so ValueUnchecked does not match. One hit means that the NUMERO
    // column wrote no value of its own.
    EXPECT_EQ(back.count("ValueChecked"), 1) << back.toStdString();
}

} // namespace
} // namespace zel::test
