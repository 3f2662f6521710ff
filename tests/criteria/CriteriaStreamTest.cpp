/*
 * Takes a text description of three criteria controls to the binary form, loads it into live
 * components, checks their settings, then writes them out and converts back. Both the bytes and
 * the text must come back unchanged, so the description has to match the converter's output
 * exactly, indentation and property order included. Dfmconv does the conversions, and
 * TMemoryStream carries the component images between it and the controls. A second check looks at
 * the other side of streaming: settings still at their defaults leave no trace in the stored form.
 */
#include <support/Dfmconv.h>

#include <zel/criteria/ZELChoiceCriteria.h>
#include <zel/criteria/ZELNumberBetweenPanel.h>
#include <zel/criteria/ZELTextCriteria.h>
#include <zel/platform/core/TMemoryStream.h>
#include <zel/platform/ui/TPanel.h>

#include <gtest/gtest.h>
#include <memory>

namespace zel::test {
namespace {

// A description in the classic text form holding every setting of the three controls.
const QByteArray description = R"(object Criteria: TPanel
  Left = 0
  Top = 0
  Width = 600
  Height = 200
  object Name: TZELTextCriteria
    Left = 8
    Top = 8
    Width = 160
    Height = 21
    TabOrder = 0
    Fieldname = 'C.NOM'
    FieldLabel = 'Client'
    MatchMode = mmContains
    IgnoreCase = False
    SQLSyntax = ssSQLite
  end
  object Amount: TZELNumberBetweenPanel
    Left = 176
    Top = 8
    Width = 240
    Height = 30
    BevelOuter = bvNone
    TabOrder = 1
    Fieldname = 'O.MONTANT'
    FieldLabel = 'Montant'
    Decimals = 2
  end
  object Town: TZELChoiceCriteria
    Left = 424
    Top = 8
    Width = 145
    Height = 120
    BevelOuter = bvNone
    TabOrder = 2
    Fieldname = 'C.VILLE'
    FieldLabel = 'Ville'
    AllCaption = '(Toutes)'
    Items.Strings = (
      'Paris'
      'L'#39'Ha'#255'-les-Roses')
    Values.Strings = (
      'PARIS'
      'L'#39'HAY')
    MultiSelect = True
  end
end
)";

TEST(CriteriaStream, DescriptionsOfTheCriteriaConvertBothWaysAndLoadTheirSettings)
{
    ToolRun run =
        Dfmconv({QStringLiteral("t2b"), QStringLiteral("-"), QStringLiteral("-")}, description);
    ASSERT_EQ(run.exitCode, 0) << run.err.constData();
    const QByteArray binary = run.out;

    TMemoryStream image;
    image.WriteBuffer(binary.constData(), binary.size());
    // Writing leaves the position behind the last byte, so the stream has to be rewound before a
    // component can be read from it.
    image.SetPosition(0);
    std::unique_ptr<TComponent> root(image.ReadComponent(nullptr));
    auto *name = dynamic_cast<TZELTextCriteria *>(root->FindComponent(QStringLiteral("Name")));
    auto *amount =
        dynamic_cast<TZELNumberBetweenPanel *>(root->FindComponent(QStringLiteral("Amount")));
    auto *town = dynamic_cast<TZELChoiceCriteria *>(root->FindComponent(QStringLiteral("Town")));
    ASSERT_TRUE(name && amount && town);
    EXPECT_EQ(name->Fieldname(), QStringLiteral("C.NOM"));
    EXPECT_EQ(name->FieldLabel(), QStringLiteral("Client"));
    EXPECT_EQ(name->MatchMode(), mmContains);
    EXPECT_FALSE(name->IgnoreCase());
    EXPECT_EQ(name->SQLSyntax(), ssSQLite);
    EXPECT_EQ(amount->Decimals(), 2);
    // The description sets no SQLSyntax on Amount, so the default stays. The ssSQLite stored for
    // Name touches Name alone.
    EXPECT_EQ(amount->SQLSyntax(), ssFirebird);
    // In the text form #39 is the apostrophe and #255 is ÿ, so 'L'#39'Ha'#255'-les-Roses' loads as
    // one line.
    EXPECT_EQ(town->Items()->ToStringList(),
              (QStringList{QStringLiteral("Paris"), QStringLiteral("L'Haÿ-les-Roses")}));
    EXPECT_EQ(town->Values()->ToStringList(),
              (QStringList{QStringLiteral("PARIS"), QStringLiteral("L'HAY")}));
    EXPECT_TRUE(town->MultiSelect());
    EXPECT_EQ(town->CheckListBox()->Items()->ToStringList(),
              (QStringList{QStringLiteral("(Toutes)"), QStringLiteral("Paris"),
                           QStringLiteral("L'Haÿ-les-Roses")}));

    // Written again, the components give the same image, and the image the same text.
    TMemoryStream written;
    written.WriteComponent(root.get());
    run =
        Dfmconv({QStringLiteral("b2t"), QStringLiteral("-"), QStringLiteral("-")}, written.Bytes());
    ASSERT_EQ(run.exitCode, 0) << run.err.constData();
    EXPECT_EQ(run.out.toStdString(), description.toStdString());
    EXPECT_EQ(written.Bytes(), binary);
}

TEST(CriteriaStream, TheDefaultsOfANewTextCriterionAreNotStored)
{
    TZELTextCriteria criteria(nullptr);
    criteria.SetName(QStringLiteral("Name"));
    EXPECT_EQ(criteria.MatchMode(), mmStartsWith);
    EXPECT_TRUE(criteria.IgnoreCase());
    EXPECT_EQ(criteria.SQLSyntax(), ssFirebird);
    TMemoryStream image;
    image.WriteComponent(&criteria);
    const ToolRun run =
        Dfmconv({QStringLiteral("b2t"), QStringLiteral("-"), QStringLiteral("-")}, image.Bytes());
    // The exit code is checked first because a failed run with empty output would pass the three
    // absence checks below.
    ASSERT_EQ(run.exitCode, 0) << run.err.constData();
    EXPECT_FALSE(run.out.contains("MatchMode")) << run.out.constData();
    EXPECT_FALSE(run.out.contains("IgnoreCase")) << run.out.constData();
    EXPECT_FALSE(run.out.contains("SQLSyntax")) << run.out.constData();
}

} // namespace
} // namespace zel::test
