/*
 * Drives the number range panel as a user does, typing bounds and clicking elsewhere, and checks
 * the messages, the corrected text and where the focus ends up. Each case gets its own visible
 * form with the panel and a check box that takes the focus, while ModalCloser answers the message
 * boxes and records their texts. A bound refused as a number must also stop GetSQLClause with the
 * same message. The last test needs no form and checks the SQL and the French description of valid
 * ranges.
 */
#include <support/ModalCloser.h>
#include <support/WaitUntil.h>

#include <zel/criteria/ZELNumberBetweenPanel.h>
#include <zel/platform/core/Exceptions.h>
#include <zel/platform/ui/TCheckBox.h>
#include <zel/platform/ui/TForm.h>

#include <QTest>

#include <gtest/gtest.h>

using namespace zel;
using namespace zel::test;

namespace {

const QString orderMessage =
    QStringLiteral("La valeur de fin doit être supérieure ou égale à la valeur de début");

// The form owns the panel and the check box, so they go away with it and nothing here deletes
// them.
struct PanelOnForm
{
    PanelOnForm()
    {
        form.SetBounds(100, 100, 400, 200);
        panel = new TZELNumberBetweenPanel(&form);
        panel->SetParent(&form);
        panel->SetBounds(10, 10, 240, 30);
        panel->SetFieldLabel(QStringLiteral("Montant"));
        panel->SetDecimals(2);
        other = new TCheckBox(&form);
        other->SetParent(&form);
        other->SetBounds(10, 100, 97, 17);
        form.Show();
        // The result is kept for the test to assert on, because the ASSERT macros return from the
        // function and cannot be used in a constructor.
        active = QTest::qWaitForWindowActive(form.Widget());
    }

    TForm form{nullptr};
    TZELNumberBetweenPanel *panel;
    TCheckBox *other;
    bool active = false;
};

void clickOn(TControl *control)
{
    // The point lies inside the check box, which is 97 by 17 pixels, near its left edge.
    QTest::mouseClick(control->Widget(), Qt::LeftButton, {}, QPoint(6, 8));
}

TEST(ZELNumberBetweenPanelInput, LeavingABoundRefusesWhatIsNotANumberAndAnInvertedRange)
{
    // An empty message means that leaving the bound is accepted. A blank may only separate groups
    // of three digits, so "1 2" is refused and "1 250" passes. Excess decimals are refused and not
    // rounded. The 18 digits include the decimals: 17 typed digits with 2 decimals make 19. An
    // inverted range is the one fault the panel repairs, by copying the start into the end, so 20
    // to 10 becomes 20 to 20.
    const struct
    {
        int decimals;
        QString from;
        QString to;
        bool leaveEnd; // else the start is left
        QString message;
        QString endAfter;
    } cases[] = {
        {2,
         QStringLiteral("abc"),
         QString(),
         false,
         QStringLiteral("Montant : « abc » n'est pas un nombre : tapez par exemple 1 250,50"),
         {}},
        {2, QString(), QStringLiteral("12,345"), true,
         QStringLiteral("Montant : « 12,345 » a plus de 2 décimales : tapez par exemple 1 250,50"),
         QStringLiteral("12,345")},
        {0, QString(), QStringLiteral("12,5"), true,
         QStringLiteral("Montant : « 12,5 » n'est pas un nombre entier : tapez par exemple 1 250"),
         QStringLiteral("12,5")},
        {1,
         QStringLiteral("1 2"),
         QString(),
         false,
         QStringLiteral("Montant : « 1 2 » n'est pas un nombre : tapez par exemple 1 250,5"),
         {}},
        {2,
         QStringLiteral("1e5"),
         QString(),
         false,
         QStringLiteral("Montant : « 1e5 » n'est pas un nombre : tapez par exemple 1 250,50"),
         {}},
        {2,
         QStringLiteral("0); DROP TABLE T; --"),
         QString(),
         false,
         QStringLiteral("Montant : « 0); DROP TABLE T; -- » n'est pas un nombre : tapez par "
                        "exemple 1 250,50"),
         {}},
        {2, QString(), QStringLiteral("12345678901234567"), true,
         QStringLiteral("Montant : « 12345678901234567 » a trop de chiffres, 18 au plus"),
         QStringLiteral("12345678901234567")},
        {2, QStringLiteral("20"), QStringLiteral("10"), true, orderMessage, QStringLiteral("20")},
        {2, QStringLiteral("1 250,01"), QStringLiteral("1 250"), true, orderMessage,
         QStringLiteral("1 250,01")},
        {2, QStringLiteral("12,5"), QStringLiteral("12,50"), true, QString(),
         QStringLiteral("12,50")},
        {2, QStringLiteral("-3"), QString(), true, QString(), QString()},
        {2, QString(), QStringLiteral("1 250,5"), true, QString(), QStringLiteral("1 250,5")},
    };
    for (const auto &c : cases) {
        // A new form for each case keeps focus and text from carrying over.
        PanelOnForm f;
        ASSERT_TRUE(f.active);
        f.panel->SetDecimals(c.decimals);
        f.panel->EditDebut()->SetText(c.from);
        f.panel->EditFin()->SetText(c.to);
        TEdit *left = c.leaveEnd ? f.panel->EditFin() : f.panel->EditDebut();
        // The check runs when a bound loses the focus, so the bound must have it before the click.
        left->SetFocus();
        // Has to exist before the click, since the message box is modal and would otherwise hold
        // the test inside the click.
        ModalCloser closer;
        clickOn(f.other);
        const QString what = c.from + QStringLiteral(" / ") + c.to;
        EXPECT_EQ(closer.Texts(), c.message.isEmpty() ? QStringList() : QStringList{c.message})
            << what.toStdString();
        EXPECT_EQ(f.panel->EditFin()->Text(), c.endAfter) << what.toStdString();
        // An accepted bound lets the focus go to the check box. A refused one gets it back,
        // possibly a little after the box closes, hence the wait.
        if (c.message.isEmpty())
            EXPECT_TRUE(f.other->Focused()) << what.toStdString();
        else
            EXPECT_TRUE(WaitUntil([&] { return left->Focused(); })) << what.toStdString();
        // An inverted range is already corrected by now and gives a valid clause, so only the
        // unreadable numbers go on.
        if (c.message.isEmpty() || c.message == orderMessage)
            continue;
        // Asked for its clause meanwhile, the panel raises the same message: nothing reaches SQL.
        try {
            f.panel->GetSQLClause(false);
            ADD_FAILURE() << "a clause for " << what.toStdString();
        } catch (const EConvertError &error) {
            EXPECT_EQ(error.Message(), c.message);
        }
    }
}

TEST(ZELNumberBetweenPanel, WritesPlainNumbersAndDescribesTheRangeInFrench)
{
    TZELNumberBetweenPanel panel(nullptr);
    panel.SetFieldname(QStringLiteral("MONTANT"));
    panel.SetFieldLabel(QStringLiteral("Montant"));
    panel.SetDecimals(2);
    EXPECT_EQ(panel.GetSQLClause(false), QString());
    EXPECT_EQ(panel.GetCriteriaText(QStringLiteral(", ")), QString());
    // Whatever was typed, SQL gets a point, no grouping and the full two decimals: "12,5" gives
    // 12.50. The description groups by U+00A0 even when the user typed U+202F.
    const struct
    {
        QString from;
        QString to;
        QString clause;
        QString text;
    } cases[] = {
        {QStringLiteral("12,5"), QStringLiteral("1 250"),
         QStringLiteral(" AND (MONTANT >= 12.50 AND MONTANT <= 1250.00)"),
         QStringLiteral("Montant de 12,50 à 1\u00A0250,00, ")},
        {QStringLiteral("-0,5"), QString(), QStringLiteral(" AND (MONTANT >= -0.50)"),
         QStringLiteral("Montant à partir de -0,50, ")},
        {QString(), QStringLiteral("1\u202F000\u202F000"),
         QStringLiteral(" AND (MONTANT <= 1000000.00)"),
         QStringLiteral("Montant jusqu'à 1\u00A0000\u00A0000,00, ")},
    };
    for (const auto &c : cases) {
        panel.EditDebut()->SetText(c.from);
        panel.EditFin()->SetText(c.to);
        EXPECT_EQ(panel.GetSQLClause(true), c.clause);
        // The first five characters are " AND ", the only difference between the two forms.
        EXPECT_EQ(panel.GetSQLClause(false), c.clause.mid(5));
        EXPECT_EQ(panel.GetCriteriaText(QStringLiteral(", ")), c.text);
    }
    // The bound of the last case is still in the edit, so the empty clause is due to the disabled
    // state.
    panel.SetEnabled(false);
    EXPECT_EQ(panel.GetSQLClause(true), QString());
    EXPECT_THROW(panel.SetDecimals(10), EConvertError);
}

} // namespace
