/*
 * Feeds damaged component images to TMemoryStream::ReadComponent and checks that each one is
 * refused with an error naming the problem. The images are either real vector files cut short or
 * small ones built with TWriter through image(). Most go through readError(), which turns the
 * raised EFilerError into its message, so an empty string stands for a read that succeeded. The
 * last test reads into an existing form instead, to see what a failed read leaves in it.
 */
#include "VectorClasses.h"

#include <support/TestPaths.h>

#include <zel/platform/core/Exceptions.h>
#include <zel/platform/core/TMemoryStream.h>
#include <zel/platform/core/TWriter.h>

#include <gtest/gtest.h>
#include <memory>

using namespace zel;
using namespace zel::test;

namespace {

// Reads bytes as a component image; returns the message of the EFilerError it raises.
QString readError(const QByteArray &bytes)
{
    // The reader finds classes by the names in the image, so they have to be registered before the
    // read.
    RegisterVectorClasses();
    TMemoryStream stream(bytes);
    try {
        // No owner is passed, so a component that does come back belongs to this function. When
        // the read raises, the delete is not reached.
        delete stream.ReadComponent(nullptr);
    } catch (const EFilerError &e) {
        // An exception outside EFilerError is not caught here and fails the calling test.
        return e.Message();
    }
    return {};
}

// An image of one root of class className whose properties are written by body.
QByteArray image(const char *className, const std::function<void(TWriter &)> &body,
                 const std::function<void(TWriter &)> &children = {})
{
    // The order is fixed: signature, class name, component name, properties, end of properties,
    // children, end of children.
    TMemoryStream stream;
    TWriter writer(stream);
    writer.WriteSignature();
    writer.WriteStr(QString::fromLatin1(className));
    writer.WriteStr(QStringLiteral("Root"));
    body(writer);
    // This ends the property list and the last WriteListEnd ends the child list. Both are written
    // even when the lists are empty.
    writer.WriteListEnd();
    // The default argument is an empty std::function, which must not be called.
    if (children)
        children(writer);
    writer.WriteListEnd();
    return stream.Bytes();
}

} // namespace

TEST(StreamReaderErrors, EveryTruncationOfAVectorRaisesAReadError)
{
    for (const char *name : {"form", "ints", "strings", "binary", "collection", "nested"}) {
        const QByteArray whole =
            ReadDataFile(QStringLiteral("vectors/%1.bin").arg(QLatin1String(name)));
        // Starts at 0, the empty stream, and stops before whole.size(), because the uncut image is
        // valid.
        for (qsizetype length = 0; length < whole.size(); ++length) {
            const QString message = readError(whole.left(length));
            EXPECT_FALSE(message.isEmpty()) << name << " cut at " << length;
        }
    }
}

TEST(StreamReaderErrors, MalformedImagesSayWhatWasWrong)
{
    struct Case
    {
        const char *what;
        QByteArray bytes;
        // Text that the message must contain, not the whole message.
        const char *expected;
    };
    const std::vector<Case> cases{
        {"signature", QByteArray("TPF1\x08TVecInts\x01X\x00\x00", 15), "TPF0"},
        {"unknown class", image("TNoSuch", [](TWriter &) {}), "TNoSuch"},
        {"unknown property",
         image("TVecInts",
               [](TWriter &w) {
                   w.WriteStr(QStringLiteral("Nope"));
                   w.WriteInteger(1);
               }),
         "Nope"},
        {"string for an integer",
         image("TVecInts",
               [](TWriter &w) {
                   w.WriteStr(QStringLiteral("IOne"));
                   w.WriteString(QStringLiteral("x"));
               }),
         "integer"},
        {"unknown enumeration member",
         image("TVecMisc",
               [](TWriter &w) {
                   w.WriteStr(QStringLiteral("Enum"));
                   w.WriteIdent(QStringLiteral("veDelta"));
               }),
         "veDelta"},
        {"unknown set member",
         image("TVecMisc",
               [](TWriter &w) {
                   w.WriteStr(QStringLiteral("SetProp"));
                   w.WriteSet({QStringLiteral("veOmega")});
               }),
         "veOmega"},
        {"unknown tag",
         image("TVecInts",
               [](TWriter &w) {
                   w.WriteStr(QStringLiteral("IOne"));
                   // 99 is not a tag the reader knows, and the message must give it in decimal.
                   w.WriteValue(TValueType(99));
               }),
         "99"},
        {"unresolved reference",
         image(
             "TVecForm", [](TWriter &) {},
             [](TWriter &w) {
                 // A child button that is itself well formed: its class and the Source property
                 // exist, and only the name Missing1 belongs to no component. The two list ends
                 // close the button's properties and children; image() closes the root.
                 w.WriteStr(QStringLiteral("TVecButton"));
                 w.WriteStr(QStringLiteral("Button1"));
                 w.WriteStr(QStringLiteral("Source"));
                 w.WriteIdent(QStringLiteral("Missing1"));
                 w.WriteListEnd();
                 w.WriteListEnd();
             }),
         "Missing1"},
        {"huge string length",
         image("TVecStrs",
               [](TWriter &w) {
                   w.WriteStr(QStringLiteral("AsciiStr"));
                   w.WriteValue(TValueType::vaLString);
                   // Lengths are little-endian, so these bytes are 0x7FFFFFFF, or 2147483647, with
                   // almost no data behind them. The reader must compare the length with what is
                   // left in the stream.
                   const char length[4] = {'\xff', '\xff', '\xff', '\x7f'};
                   w.WriteRawBytes(length, 4);
               }),
         "does not fit"},
        // Lengths are unsigned: 4 GB, not -1.
        {"4 GB string length",
         image("TVecStrs",
               [](TWriter &w) {
                   w.WriteStr(QStringLiteral("AsciiStr"));
                   w.WriteValue(TValueType::vaLString);
                   const char length[4] = {'\xff', '\xff', '\xff', '\xff'};
                   w.WriteRawBytes(length, 4);
               }),
         "a string of 4294967295 bytes does not fit"},
        {"4 GB UTF-8 string length",
         image("TVecStrs",
               [](TWriter &w) {
                   w.WriteStr(QStringLiteral("AsciiStr"));
                   w.WriteValue(TValueType::vaUTF8String);
                   // 0x80000000, the smallest length that would turn negative in a signed 32-bit
                   // integer.
                   const char length[4] = {'\x00', '\x00', '\x00', '\x80'};
                   w.WriteRawBytes(length, 4);
               }),
         "a string of 2147483648 bytes does not fit"},
        {"int64 into a 32-bit property",
         image("TVecInts",
               [](TWriter &w) {
                   w.WriteStr(QStringLiteral("IOne"));
                   // 5000000000 is above the int maximum of 2147483647. It must be refused rather
                   // than cut down, and the message names the property.
                   w.WriteInteger(5000000000LL);
               }),
         "IOne"},
    };
    for (const Case &c : cases) {
        const QString message = readError(c.bytes);
        EXPECT_TRUE(message.contains(QLatin1String(c.expected)))
            << c.what << ": " << message.toStdString();
    }
}

TEST(StreamReaderErrors, DeepNestingIsRefusedWithoutExhaustingTheStack)
{
    TMemoryStream stream;
    TWriter writer(stream);
    writer.WriteSignature();
    writer.WriteStr(QStringLiteral("TVecForm"));
    writer.WriteStr(QStringLiteral("Root"));
    // Ends the root's properties, so that what follows is read as its children.
    writer.WriteListEnd();
    constexpr int depth = 100000;
    for (int i = 0; i < depth; ++i) {
        writer.WriteStr(QStringLiteral("TVecPanel"));
        writer.WriteStr(QStringLiteral("P%1").arg(i));
        // Only the property list is closed. The child list stays open, so each panel is a child of
        // the one before it, 100000 levels down.
        writer.WriteListEnd();
    }
    const QString message = readError(stream.Bytes());
    // The image also lacks its closing list ends, so checking for just any error would not prove
    // that the depth limit was what stopped the read.
    EXPECT_TRUE(message.contains(QStringLiteral("nested too deeply"))) << message.toStdString();
}

TEST(StreamReaderErrors, AFailedReadLeavesNoHalfBuiltComponentBehind)
{
    RegisterVectorClasses();
    // The form lives on the stack and stays with the test, so a failed read may free the children
    // it made but not the root.
    TVecForm form(nullptr);
    const QByteArray whole = ReadDataFile(QStringLiteral("vectors/form.bin"));
    // Three bytes off the end are enough to break the last component, Source1, after the other
    // three have been read.
    TMemoryStream stream(whole.left(whole.size() - 3));
    EXPECT_THROW(stream.ReadComponent(&form), EReadError);
    EXPECT_EQ(form.ComponentCount(), 3)
        << "Panel1, Button1, Button2 were complete; Source1 is gone";
    EXPECT_EQ(form.Source1, nullptr) << "no field points at a freed component";
    // The loading flag has to be cleared on the failure path too.
    EXPECT_FALSE(form.ComponentState().testFlag(csLoading));
}
