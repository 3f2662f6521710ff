/*
 * Reads stored component images, checks the properties that arrive, and writes the components out
 * again. The input is vectors/NAME.bin, loaded by readVector() into a registered class, and
 * writeImage() produces the bytes to compare with vectorBytes(). Most vectors must come back byte
 * for byte. The strings vector is compared after its non-ASCII values are patched, and the nested
 * one by a second round trip, because our writer stores those differently.
 */
#include "VectorClasses.h"

#include <support/TestPaths.h>

#include <zel/platform/core/Exceptions.h>
#include <zel/platform/core/TMemoryStream.h>

#include <gtest/gtest.h>
#include <memory>

using namespace zel;
using namespace zel::test;

namespace {

// Loads a vector and hands the root to the caller. A root of another class is deleted and a null
// pointer returned, which is why callers start with ASSERT_TRUE on the result.
template <class T> std::unique_ptr<T> readVector(const QString &name)
{
    RegisterVectorClasses();
    TMemoryStream stream(ReadDataFile(QStringLiteral("vectors/") + name + QStringLiteral(".bin")));
    TComponent *root = stream.ReadComponent(nullptr);
    // A reader that stopped early could still produce a plausible component, so the position is
    // checked as well.
    EXPECT_EQ(stream.Position(), stream.Size()) << "the whole image is read";
    auto *typed = qobject_cast<T *>(root);
    if (typed == nullptr)
        delete root;
    return std::unique_ptr<T>(typed);
}

// Writes the component into a fresh stream. The caller keeps ownership of root.
QByteArray writeImage(TComponent *root)
{
    TMemoryStream stream;
    stream.WriteComponent(root);
    return stream.Bytes();
}

QByteArray vectorBytes(const QString &name)
{
    return ReadDataFile(QStringLiteral("vectors/") + name + QStringLiteral(".bin"));
}

} // namespace

TEST(StreamVectors, IntegersReadAtEverySizeAndWriteBackTheSameBytes)
{
    auto ints = readVector<TVecInts>(QStringLiteral("ints"));
    ASSERT_TRUE(ints);
    EXPECT_EQ(ints->Name(), QStringLiteral("Ints1"));
    EXPECT_EQ(ints->IMinusOne, -1);
    // The values sit just outside each integer size: 128 is one above the signed 8-bit maximum,
    // -129 one below its minimum, and 32768 and -32769 do the same for 16 bits. Each needs the
    // next larger encoding.
    EXPECT_EQ(ints->I128, 128);
    EXPECT_EQ(ints->IMinus129, -129);
    EXPECT_EQ(ints->I32768, 32768);
    EXPECT_EQ(ints->IMinus32769, -32769);
    EXPECT_EQ(ints->IMaxInt, 2147483647);
    EXPECT_EQ(ints->IMinInt, std::numeric_limits<int>::min());
    // The image holds no value for this property, so the 7 has to be there before the reader sets
    // anything.
    EXPECT_EQ(ints->IDefault, 7) << "a property at its default is not stored";
    EXPECT_EQ(ints->INonDefault, 8);
    EXPECT_EQ(ints->ByteProp, 200);
    EXPECT_EQ(ints->WordProp, 60000);
    // Above the signed 32-bit maximum of 2147483647, so a trip through int would turn it negative.
    EXPECT_EQ(ints->CardinalProp, 3000000000u);
    EXPECT_EQ(ints->I64Neg, -5);
    EXPECT_EQ(ints->I64Big, 5000000000LL);
    EXPECT_EQ(ints->I64BigNeg, -5000000000LL);
    // Equal bytes also show that the writer picks the same integer sizes and leaves out the same
    // defaults.
    EXPECT_EQ(writeImage(ints.get()), vectorBytes(QStringLiteral("ints")));
}

TEST(StreamVectors, StringsReadAndNonAsciiIsWrittenAsUtf8)
{
    auto strs = readVector<TVecStrs>(QStringLiteral("strings"));
    ASSERT_TRUE(strs);
    EXPECT_EQ(strs->QuoteStr, QStringLiteral("It's"));
    EXPECT_EQ(strs->CtrlStr, QStringLiteral("a\tb\r\nc"));
    // 255 characters is the most a one-byte length can hold, and 256 is the first size that needs
    // the long form.
    EXPECT_EQ(strs->Long255, QString(255, u'x'));
    EXPECT_EQ(strs->Long256, QString(256, u'y'));
    EXPECT_EQ(strs->Long300, QString(300, u'z'));
    EXPECT_EQ(strs->AnsiNonAscii, QStringLiteral("P\u00e9riode"));
    EXPECT_EQ(strs->Utf8NonAscii, QStringLiteral("P\u00e9riode"));
    EXPECT_EQ(strs->CharProp, QChar(u'*'));

    // The other writer keeps raw UTF-8 under the short-string tag; ours writes the UTF-8 tag.
    QByteArray expected = vectorBytes(QStringLiteral("strings"));
    // Tag, one-byte length, then 8 bytes of text, 10 in all. The word has 7 characters, but its é
    // takes two bytes.
    const QByteArray raw = QByteArray("\x06\x08P\xc3\xa9riode", 10);
    // The same 8 bytes under the other tag, whose length takes four little-endian bytes, so 13 in
    // all.
    const QByteArray utf8 = QByteArray("\x14\x08\x00\x00\x00P\xc3\xa9riode", 13);
    // One match for each of the two non-ASCII properties. Without this check a replace that
    // matched nothing would go unnoticed.
    ASSERT_EQ(expected.count(raw), 2);
    expected.replace(raw, utf8);
    EXPECT_EQ(writeImage(strs.get()), expected);
}

TEST(StreamVectors, BinaryPropertiesAndDefinedIntegerRoundTrip)
{
    auto bin = readVector<TVecBinary>(QStringLiteral("binary"));
    ASSERT_TRUE(bin);
    ASSERT_EQ(bin->Data.size(), 40);
    // The pattern wraps at 256: byte 36 is 253 and byte 37 is 260 - 256 = 4. Casting both sides to
    // quint8 applies the wrap and removes the sign of char.
    for (int i = 0; i < 40; ++i)
        EXPECT_EQ(quint8(bin->Data[i]), quint8(1 + 7 * i)) << i;
    EXPECT_TRUE(bin->EmptyData.isEmpty());
    EXPECT_EQ(bin->Tag2, 4242);
    EXPECT_EQ(writeImage(bin.get()), vectorBytes(QStringLiteral("binary")));
}

TEST(StreamVectors, CollectionsReadItemsWithDefaultsAndEmptyCollections)
{
    auto host = readVector<TVecCollHost>(QStringLiteral("collection"));
    ASSERT_TRUE(host);
    ASSERT_EQ(host->Items()->Count(), 3);
    auto *second = qobject_cast<TVecItem *>(host->Items()->Items(1));
    ASSERT_TRUE(second);
    EXPECT_EQ(second->Caption, QStringLiteral("Second"));
    EXPECT_EQ(second->Width, 120);
    EXPECT_FALSE(second->Visible);
    auto *third = qobject_cast<TVecItem *>(host->Items()->Items(2));
    // Properties of the third item that hold their defaults: an empty caption and Visible true,
    // unlike the second item.
    EXPECT_TRUE(third->Caption.isEmpty());
    EXPECT_TRUE(third->Visible);
    EXPECT_EQ(host->EmptyItems()->Count(), 0);
    EXPECT_EQ(writeImage(host.get()), vectorBytes(QStringLiteral("collection")));
}

TEST(StreamVectors, FormBindsFieldsParentsReferencesAndEvents)
{
    auto form = readVector<TVecForm>(QStringLiteral("form"));
    ASSERT_TRUE(form);
    EXPECT_EQ(form->Caption, QStringLiteral("Main form"));
    // Button1 sits inside Panel1 but is owned by the form, so all four components count here.
    ASSERT_EQ(form->ComponentCount(), 4);
    ASSERT_TRUE(form->Panel1 && form->Button1 && form->Button2 && form->Source1);
    EXPECT_EQ(form->Button1->GetParentComponent(), form->Panel1);
    EXPECT_EQ(form->Button2->GetParentComponent(), form.get());
    EXPECT_EQ(form->Button1->Owner(), form.get());
    // The image refers to the source by name, and after the read the property holds the form's own
    // component.
    EXPECT_EQ(form->Button1->Source, form->Source1);
    EXPECT_TRUE(form->Source1->Active);
    // The event was bound to a method of the form. Calling it and looking at lastClickSender
    // proves that the right handler runs with the right sender.
    ASSERT_TRUE(form->Button1->OnClick);
    form->Button1->OnClick(form->Button1);
    EXPECT_EQ(form->lastClickSender, form->Button1);
    EXPECT_FALSE(form->ComponentState().testFlag(csLoading));
    EXPECT_EQ(writeImage(form.get()), vectorBytes(QStringLiteral("form")));
}

TEST(StreamVectors, NestedImagesReadBackToBackWithoutCount)
{
    auto host = readVector<TVecImageHost>(QStringLiteral("nested"));
    ASSERT_TRUE(host);
    // No count is stored with the images, so the reader has to find by itself where each one ends
    // and the list stops.
    ASSERT_EQ(host->Images.size(), 2);
    auto *misc = qobject_cast<TVecMisc *>(host->Images[0]);
    ASSERT_TRUE(misc);
    EXPECT_EQ(misc->Name(), QStringLiteral("InnerMisc"));
    EXPECT_TRUE(misc->BoolTrue);
    EXPECT_FALSE(misc->BoolFalse);
    EXPECT_EQ(misc->Enum, TVecMisc::TVecEnum::veBeta);
    EXPECT_EQ(misc->SetProp, TVecMisc::TVecSet(TVecMisc::TVecSetMember::veAlpha));
    EXPECT_EQ(misc->EmptySet, TVecMisc::TVecSet());
    EXPECT_EQ(misc->Lines()->ToStringList(), QStringList{QStringLiteral("inner")});
    // An inner root is read as an image of its own, and the host does not become its owner.
    EXPECT_EQ(misc->Owner(), nullptr);
    auto *inner = qobject_cast<TVecForm *>(host->Images[1]);
    ASSERT_TRUE(inner);
    // The name is resolved within the inner form, not in the host around it.
    EXPECT_EQ(inner->Button1->Source, inner->Source1);

    // Our writer leaves out the zero float the other writer stored; the rest reads back the same.
    TMemoryStream copy(writeImage(host.get()));
    std::unique_ptr<TComponent> again(copy.ReadComponent(nullptr));
    auto *hostAgain = qobject_cast<TVecImageHost *>(again.get());
    ASSERT_TRUE(hostAgain);
    ASSERT_EQ(hostAgain->Images.size(), 2);
    // A direct comparison with the vector would fail on the omitted float, so the test asks that
    // writing, reading and writing again gives the same bytes.
    EXPECT_EQ(writeImage(hostAgain), writeImage(host.get()));
}
