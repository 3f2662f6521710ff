/*
 * Converts each .dfm and .fmx text in the forms data directory to binary and back in memory, and
 * expects the same bytes again apart from CRLF line ends.
 */
#include <support/TestPaths.h>

#include <zel/platform/core/Exceptions.h>
#include <zel/platform/core/ObjectBinaryToText.h>
#include <zel/platform/core/ObjectTextToBinary.h>
#include <zel/platform/core/TMemoryStream.h>

#include <QDir>
#include <gtest/gtest.h>

using namespace zel;
using namespace zel::test;

namespace {

// Forms from public projects, as the classic IDE saved them; their origins are in INDEX.md.
QStringList realForms()
{
    return QDir(DataFile(QStringLiteral("forms")))
        .entryList({QStringLiteral("*.dfm"), QStringLiteral("*.fmx")}, QDir::Files, QDir::Name);
}

QByteArray withLineFeeds(QByteArray text)
{
    // The converted text is compared with bare line feeds, so forms stored with CRLF are brought
    // to that first.
    return text.replace("\r\n", "\n");
}

QByteArray throughBinary(const QByteArray &text)
{
    TMemoryStream textIn(text);
    TMemoryStream binary;
    ObjectTextToBinary(textIn, binary);
    // Writing leaves the position at the end of the stream; without the rewind the second
    // converter would find nothing to read.
    binary.SetPosition(0);
    TMemoryStream textOut;
    ObjectBinaryToText(binary, textOut);
    return textOut.Bytes();
}

} // namespace

TEST(RealForms, EveryFormComesBackThroughItsBinaryByteForByte)
{
    const QStringList forms = realForms();
    // An empty listing would skip the loop and let the test pass without checking a form.
    ASSERT_FALSE(forms.isEmpty());
    for (const QString &form : forms) {
        const QByteArray text = withLineFeeds(ReadDataFile(QStringLiteral("forms/") + form));
        // Catching inside the loop reports the form that failed and still tries the remaining
        // ones.
        try {
            EXPECT_EQ(throughBinary(text).toStdString(), text.toStdString()) << form.toStdString();
        } catch (const Exception &e) {
            ADD_FAILURE() << form.toStdString() << ": " << e.Message().toStdString();
        }
    }
}
