/*
 * Checks the binary form stream in both directions: what a form holds after reading its
 * description, and which bytes and property names come out when a component is written. The test
 * form's description serves as the reference, so a load followed by a write has to reproduce it
 * exactly. Other tests compare the output with bytes put together by hand, or walk through an
 * image and list the property names stored in it. The rest cover defaults that are left out, tab
 * orders, damaged data and the search for a description among a form's ancestors.
 */
#include "TestForms.h"

#include <zel/platform/core/Exceptions.h>
#include <zel/platform/core/TMemoryStream.h>
#include <zel/platform/core/TReader.h>
#include <zel/platform/core/TResourceStream.h>

#include <QWidget>

#include <functional>
#include <gtest/gtest.h>
#include <memory>

using namespace zel;
using namespace zel::test;

namespace {

QByteArray written(TComponent *root)
{
    TMemoryStream stream;
    stream.WriteComponent(root);
    return stream.Bytes();
}

// The names of the properties stored for the root of an image, in their order.
QStringList storedNames(const QByteArray &image)
{
    TMemoryStream stream(image);
    TReader reader(stream);
    // The calls have to follow the layout of an image: signature, prefix, class name, component
    // name, then the properties.
    reader.ReadSignature();
    quint8 flags;
    qint32 childPos;
    reader.ReadPrefix(flags, childPos);
    // These two strings are the class name and the component's name, read only to get past them.
    reader.ReadStr();
    reader.ReadStr();
    QStringList names;
    while (!reader.EndOfList()) {
        names.append(reader.ReadStr());
        // The value has to be consumed even though it is not wanted, or the next ReadStr would
        // start in the middle of it. The loop stops at the zero that ends the root's properties,
        // so properties of children are not listed.
        reader.SkipValue();
    }
    return names;
}

// The stream format's bytes, written out independently of the writer.
class Bytes
{
public:
    // Appends the characters without a length, as the signature needs.
    Bytes &raw(const char *bytes)
    {
        data_ += bytes;
        return *this;
    }
    // One length byte and then the characters, without a closing zero: "Left" becomes 04 followed
    // by its four letters. A single byte limits the length to 255.
    Bytes &str(const char *text)
    {
        data_ += char(qstrlen(text));
        data_ += text;
        return *this;
    }
    // Writes the name alone; the next call in the chain has to supply the value.
    Bytes &property(const char *name) { return str(name); }
    // A type byte and one byte of value, in two's complement: -11 becomes 02 F5.
    Bytes &int8(qint8 value)
    {
        data_ += '\x02';
        data_ += char(value);
        return *this;
    }
    // A type byte and two bytes, the low one first: 440 is 0x01B8 and becomes 03 B8 01.
    Bytes &int16(qint16 value)
    {
        data_ += '\x03';
        data_ += char(value & 0xFF);
        data_ += char((value >> 8) & 0xFF);
        return *this;
    }
    Bytes &string(const char *text)
    {
        data_ += '\x06';
        return str(text);
    }
    // Laid out like a string but with a type byte of its own, which is what tells the constant
    // clBtnFace from a text reading "clBtnFace".
    Bytes &ident(const char *name)
    {
        data_ += '\x07';
        return str(name);
    }
    Bytes &boolean(bool value)
    {
        // The type byte is itself the value, so nothing follows it.
        data_ += value ? '\x09' : '\x08';
        return *this;
    }
    Bytes &emptySet()
    {
        data_ += '\x0b';
        // The zero ends the list of members, here directly after the type byte. It has to be added
        // as a char, because an added C string would end at the zero and contribute nothing.
        data_ += '\x00';
        return *this;
    }
    // A single zero closes the list that is open. A component needs two: one after its properties
    // and one after its children.
    Bytes &end()
    {
        data_ += '\x00';
        return *this;
    }
    operator QByteArray() const { return data_; }

private:
    QByteArray data_;
};

std::unique_ptr<TTestForm> loadTestForm()
{
    // Create both builds the form and reads its description, so the form comes back with its
    // fields bound. The caller owns it.
    return std::unique_ptr<TTestForm>(TComponent::Create<TTestForm>(nullptr));
}

} // namespace

TEST(FormStream, FormReadsItsDescriptionAndBindsItsFields)
{
    auto form = loadTestForm();
    EXPECT_EQ(form->Name(), QStringLiteral("Form1"));
    // The rectangle is given as left, top, width and height, in the order in which the four
    // properties are stored.
    EXPECT_EQ(form->BoundsRect(), QRect(440, 361, 654, 352));
    EXPECT_EQ(form->Caption(), QStringLiteral("Form1"));
    EXPECT_EQ(form->Widget()->windowTitle(), QStringLiteral("Form1"));
    EXPECT_EQ(form->Color(), clBtnFace);
    EXPECT_EQ(form->Font()->Charset(), DEFAULT_CHARSET);
    EXPECT_EQ(form->Font()->Color(), clWindowText);
    EXPECT_EQ(form->Font()->Height(), -11);
    EXPECT_EQ(form->Font()->Name(), QStringLiteral("MS Sans Serif"));
    EXPECT_EQ(form->Font()->Style(), TFontStyles());
    // Follows from the height: 11 pixels at 96 per inch are 11 * 72 / 96 = 8.25 points, which
    // gives 8.
    EXPECT_EQ(form->Font()->Size(), 8);
    EXPECT_FALSE(form->OldCreateOrder());
    EXPECT_EQ(form->PixelsPerInch(), 96);
    EXPECT_EQ(form->TextHeight(), 13);
    EXPECT_FALSE(form->Visible()) << "a form shows when asked to, not when read";
    EXPECT_FALSE(form->ComponentState().testFlag(csLoading));

    // Assertions rather than expectations, because the fields are dereferenced further down.
    ASSERT_NE(form->CheckBox1, nullptr);
    ASSERT_NE(form->Panel1, nullptr);
    ASSERT_NE(form->Label1, nullptr);
    ASSERT_NE(form->DatePicker1, nullptr);
    ASSERT_NE(form->SkinData1, nullptr);
    EXPECT_EQ(form->ComponentCount(), 5) << "the form owns every component read";
    for (int i = 0; i < form->ComponentCount(); ++i)
        EXPECT_FALSE(form->Components(i)->ComponentState().testFlag(csLoading));

    TCheckBox *box = form->CheckBox1;
    EXPECT_EQ(box->Name(), QStringLiteral("CheckBox1"));
    EXPECT_EQ(box->Parent(), form.get());
    EXPECT_EQ(box->BoundsRect(), QRect(192, 56, 97, 17));
    EXPECT_EQ(box->Widget()->geometry(), QRect(192, 56, 97, 17));
    EXPECT_EQ(box->Caption(), QStringLiteral("ZELCheckBox1"));
    EXPECT_EQ(box->TabOrder(), 0);
    EXPECT_FALSE(box->Checked());
    EXPECT_TRUE(box->Enabled());
    EXPECT_TRUE(box->ParentFont());
    EXPECT_EQ(box->Font()->Name(), QStringLiteral("MS Sans Serif")) << "the form's font";
    EXPECT_EQ(box->Color(), clBtnFace) << "the form's colour";

    TPanel *panel = form->Panel1;
    EXPECT_EQ(panel->Parent(), form.get());
    EXPECT_EQ(panel->BoundsRect(), QRect(208, 160, 240, 30));
    EXPECT_EQ(panel->BevelOuter(), bvNone);
    EXPECT_EQ(panel->Caption(), QStringLiteral("P\u00e9riode"));
    EXPECT_EQ(panel->TabOrder(), 1);
    // Five components are owned but just two have the form as their parent: the label and the date
    // picker sit in the panel, and the skin data is not a control.
    ASSERT_EQ(form->ControlCount(), 2);
    EXPECT_EQ(form->Controls(0), box);
    EXPECT_EQ(form->Controls(1), panel);

    ASSERT_EQ(panel->ControlCount(), 2);
    EXPECT_EQ(panel->Controls(0), form->Label1);
    EXPECT_EQ(panel->Controls(1), form->DatePicker1);
    EXPECT_EQ(form->Label1->Owner(), form.get()) << "owner and parent are separate";
    EXPECT_EQ(form->Label1->Tag(), -1);
    EXPECT_FALSE(form->Label1->AutoSize());
    EXPECT_EQ(form->Label1->BoundsRect(), QRect(7, 8, 17, 21));
    EXPECT_EQ(form->Label1->Caption(), QStringLiteral("du"));
    EXPECT_EQ(form->DatePicker1->BoundsRect(), QRect(30, 5, 90, 21));
    EXPECT_EQ(form->DatePicker1->TabOrder(), 0);

    TSkinData *skin = form->SkinData1;
    EXPECT_FALSE(skin->Active());
    EXPECT_EQ(skin->DisableTag(), 99);
    EXPECT_EQ(skin->DesignLeft(), 200);
    EXPECT_EQ(skin->DesignTop(), 96);
    EXPECT_EQ(skin->Skin3rd()->Count(), 118);
    EXPECT_TRUE(skin->SkinStream().isEmpty());
}

TEST(FormStream, LoadedFormWritesBackTheSameBytes)
{
    auto form = loadTestForm();
    const QByteArray description = TestFormDescription();
    const QByteArray image = written(form.get());
    // A difference in length ends the test here, before the contents are compared.
    ASSERT_EQ(image.size(), description.size());
    EXPECT_EQ(image, description);
}

TEST(FormStream, ShowingAFormChangesNothingStoredButVisible)
{
    auto form = loadTestForm();
    form->Show();
    // Moving the focus is part of the check: it must leave no trace in what is stored.
    form->DatePicker1->SetFocus();
    const QByteArray shown = written(form.get());
    EXPECT_TRUE(storedNames(shown).contains(QStringLiteral("Visible")));
    // A form stored visible shows once it has been read.
    TTestForm read(nullptr);
    // This form is built by its constructor and filled from the stream, so what it shows comes
    // from the bytes written above and not from the description.
    TMemoryStream stream(shown);
    stream.ReadComponent(&read);
    EXPECT_TRUE(read.Visible());
    EXPECT_TRUE(read.Widget()->isVisible());
    form->Hide();
    // Once the form is hidden, Visible is back at its default and is left out again, so the bytes
    // match the description as before.
    EXPECT_EQ(written(form.get()), TestFormDescription());
}

TEST(FormStream, ValuesAreStoredInTheSizesOfTheFormat)
{
    // Form1 and its check box as the stream format holds them, written out here byte by byte.
    const QByteArray form = Bytes()
                                .raw("TPF0")
                                .str("TTestForm")
                                .str("Form1")
                                .property("Left")
                                .int16(440)
                                .property("Top")
                                .int16(361)
                                .property("Width")
                                .int16(654)
                                .property("Height")
                                .int16(352)
                                .property("Caption")
                                .string("Form1")
                                .property("Color")
                                .ident("clBtnFace")
                                .property("Font.Charset")
                                .ident("DEFAULT_CHARSET")
                                .property("Font.Color")
                                .ident("clWindowText")
                                .property("Font.Height")
                                .int8(-11)
                                .property("Font.Name")
                                .string("MS Sans Serif")
                                .property("Font.Style")
                                .emptySet()
                                .property("OldCreateOrder")
                                .boolean(false)
                                .property("PixelsPerInch")
                                .int8(96)
                                .property("TextHeight")
                                .int8(13)
                                .end();
    // Integers take the smallest size that holds them. One signed byte reaches 127, so the width
    // of 97 fits while the left edge of 192 needs two. The second end() closes the empty list of
    // children; the form above has just one, because its children follow.
    const QByteArray checkBox = Bytes()
                                    .str("TCheckBox")
                                    .str("CheckBox1")
                                    .property("Left")
                                    .int16(192)
                                    .property("Top")
                                    .int8(56)
                                    .property("Width")
                                    .int8(97)
                                    .property("Height")
                                    .int8(17)
                                    .property("Caption")
                                    .string("ZELCheckBox1")
                                    .property("TabOrder")
                                    .int8(0)
                                    .end()
                                    .end();
    auto loaded = loadTestForm();
    const QByteArray image = written(loaded.get());
    EXPECT_TRUE(image.startsWith(form));
    // An index equal to the length of the form's part means that the check box starts right behind
    // it, with no byte in between.
    EXPECT_EQ(image.indexOf(checkBox), form.size()) << "the check box comes first";
}

TEST(FormStream, SkinDataAloneStoresEveryValueInOrder)
{
    TSkinData skin(nullptr);
    skin.SetName(QStringLiteral("SkinData1"));
    // Name and position have to equal those in the form's description, since both are part of the
    // bytes compared below. The other properties are left at their defaults.
    skin.SetDesignPosition(200, 96);
    // The component's image inside the form: from its class name to the form's last byte.
    const QByteArray description = TestFormDescription();
    // The search text starts with the length byte of the class name, 9 for TSkinData, so start is
    // where the component's own part begins.
    const qsizetype start = description.indexOf(QByteArray("\x09TSkinData\x09SkinData1"));
    ASSERT_GT(start, 0);
    // The last byte of the description closes the form's list of children and does not belong to
    // the component, so it is cut off. A component written alone also starts with the signature,
    // which stands just once at the head of the form's image.
    const QByteArray expected = "TPF0" + description.mid(start, description.size() - 1 - start);
    const QByteArray image = written(&skin);
    EXPECT_EQ(image, expected);
    EXPECT_EQ(storedNames(image),
              QStringList({"Active", "DisableTag", "SkinControls", "Options", "Skin3rd.Strings",
                           "SkinStore", "SkinFormtype", "Version", "MenuUpdate", "MenuMerge",
                           "Left", "Top", "SkinStream"}));
    // The D is written as \x44 because a hex escape takes in all hex digits that follow, and \x0aD
    // would be read as one number. 0x63 is 99.
    EXPECT_TRUE(image.contains(QByteArray("\x0a\x44isableTag\x02\x63", 13)))
        << "DisableTag as an 8-bit integer";
    // 200 is 0xC8, above the 127 that a signed byte can hold, so it is stored as C8 00. Lengths
    // are passed explicitly because the data contains zero bytes.
    EXPECT_TRUE(image.contains(QByteArray("\x04Left\x03\xc8\x00", 8))) << "Left as 16 bits";
    EXPECT_TRUE(image.contains(QByteArray("\x03Top\x02\x60", 6))) << "Top as 8 bits";
    EXPECT_TRUE(image.endsWith(
        QByteArray("\x0aSkinStream\x0a\x04\x00\x00\x00\x00\x00\x00\x00\x00\x00", 22)))
        << "four zero bytes, the end of the properties, the end of the children";
}

TEST(FormStream, SkinDataKeepsAStoredSkinAndRefusesABrokenOne)
{
    TSkinData skin(nullptr);
    skin.SetName(QStringLiteral("Skin"));
    skin.SetActive(true);
    skin.SetSkinStream(QByteArray("skin", 4));
    // A new skin data object already has entries in this list, so it is emptied to leave a single
    // known one.
    skin.Skin3rd()->Clear();
    skin.Skin3rd()->Add(QStringLiteral("TMyGrid=scrollbar"));
    const QByteArray image = written(&skin);

    TSkinData read(nullptr);
    TMemoryStream stream(image);
    stream.ReadComponent(&read);
    EXPECT_TRUE(read.Active());
    EXPECT_EQ(read.SkinStream(), QByteArray("skin"));
    // The object read into started with its default entries, so a single entry shows that reading
    // replaces the list and does not add to it.
    EXPECT_EQ(read.Skin3rd()->ToStringList(), QStringList({"TMyGrid=scrollbar"}));
    EXPECT_EQ(written(&read), image);

    // The length inside the block says 5 where 4 bytes follow it.
    QByteArray broken = image;
    // The block holds 8 bytes: a four-byte length and the 4 bytes of "skin". Changing only the
    // inner length to 5 keeps the block itself readable, so the error has to come from the check
    // of the inner length against the block.
    broken.replace(QByteArray("\x08\x00\x00\x00\x04\x00\x00\x00", 8),
                   QByteArray("\x08\x00\x00\x00\x05\x00\x00\x00", 8));
    // Makes sure that the pattern was found; otherwise the test would go on with an undamaged
    // image.
    ASSERT_NE(broken, image);
    TSkinData target(nullptr);
    TMemoryStream brokenStream(broken);
    EXPECT_THROW(brokenStream.ReadComponent(&target), EReadError);
}

struct StoredCase
{
    const char *name;
    // Returns a new component without an owner, which the caller has to delete.
    std::function<TComponent *()> make;
    QStringList stored;
};

TEST(FormStream, ControlsStoreOnlyWhatDiffersFromTheirDefaults)
{
    // Position and size are expected in all cases, even for a fresh control.
    const QStringList bounds = {"Left", "Top", "Width", "Height"};
    const StoredCase cases[] = {
        // The caption of these follows the name they are given.
        {"fresh check box", [] { return new TCheckBox(nullptr); }, bounds + QStringList{"Caption"}},
        {"fresh label", [] { return new TLabel(nullptr); }, bounds + QStringList{"Caption"}},
        {"fresh panel", [] { return new TPanel(nullptr); }, bounds + QStringList{"Caption"}},
        {"fresh date picker", [] { return new TDateTimePicker(nullptr); }, bounds},
        {"fresh form", [] { return new TForm(nullptr); },
         bounds + QStringList{"Caption", "Color", "Font.Charset", "Font.Color", "Font.Height",
                              "Font.Name", "Font.Style", "OldCreateOrder", "PixelsPerInch",
                              "TextHeight"}},
        {"checked box",
         [] {
             auto *box = new TCheckBox(nullptr);
             // Checking the box changes both Checked and State, so both are stored.
             box->SetChecked(true);
             return box;
         },
         bounds + QStringList{"Caption", "Checked", "State"}},
        {"grayed box that allows it",
         [] {
             auto *box = new TCheckBox(nullptr);
             box->SetAllowGrayed(true);
             // A grayed box is not checked, so State is stored without Checked.
             box->SetState(cbGrayed);
             return box;
         },
         bounds + QStringList{"AllowGrayed", "Caption", "State"}},
        {"disabled hidden box without tab stop",
         [] {
             auto *box = new TCheckBox(nullptr);
             box->SetEnabled(false);
             box->SetVisible(false);
             box->SetTabStop(false);
             box->SetCaption(QStringLiteral("Off"));
             return box;
         },
         bounds + QStringList{"Caption", "Enabled", "TabStop", "Visible"}},
        {"box with a font of its own",
         [] {
             auto *box = new TCheckBox(nullptr);
             // Changing one part of the font detaches it from the parent's. All font properties
             // are then stored, together with ParentFont, which is no longer at its default.
             box->Font()->SetStyle(fsBold);
             return box;
         },
         bounds + QStringList{"Caption", "Font.Charset", "Font.Color", "Font.Height", "Font.Name",
                              "Font.Style", "ParentFont"}},
        {"panel with a colour and anchors of its own",
         [] {
             auto *panel = new TPanel(nullptr);
             // A colour of its own switches ParentColor off, so both properties are stored.
             panel->SetColor(clRed);
             panel->SetAnchors(TAnchors(akLeft) | akTop | akRight);
             panel->SetBevelOuter(bvLowered);
             return panel;
         },
         bounds + QStringList{"Anchors", "BevelOuter", "Caption", "Color", "ParentColor"}},
        {"label that does not size itself",
         [] {
             auto *label = new TLabel(nullptr);
             label->SetAutoSize(false);
             // Tag is expected ahead of the bounds, because the comparison covers the order of the
             // names too.
             label->SetTag(-1);
             return label;
         },
         QStringList{"Tag"} + bounds + QStringList{"AutoSize", "Caption"}},
        {"date picker with its parent's colour",
         [] {
             auto *picker = new TDateTimePicker(nullptr);
             // The reverse of the panel above: a date picker starts with ParentColor off, so
             // switching it on is the difference to be stored, and Color is not.
             picker->SetParentColor(true);
             return picker;
         },
         bounds + QStringList{"ParentColor"}},
    };
    for (const StoredCase &c : cases) {
        std::unique_ptr<TComponent> component(c.make());
        // The name is given after the component is made, so a caption that follows the name has a
        // text to store by the time of writing.
        component->SetName(QStringLiteral("Control1"));
        EXPECT_EQ(storedNames(written(component.get())), c.stored) << c.name;
    }
}

TEST(FormStream, ControlsReadBackInTheirStoredTabOrder)
{
    // Stored in the order A, B, C with the tab orders 2, 1, 0: setting each as it is read would
    // give C, A, B.
    TForm form(nullptr);
    form.SetName(QStringLiteral("Form1"));
    QList<TWinControl *> controls;
    for (const char *name : {"A", "B", "C"}) {
        auto *box = new TCheckBox(&form);
        box->SetName(QString::fromLatin1(name));
        box->SetParent(&form);
        controls.append(box);
    }
    // Created as A, B, C. Moving C to 0 gives C, A, B, and moving B to 1 then gives C, B, A, which
    // leaves A at 2.
    controls[2]->SetTabOrder(0);
    controls[1]->SetTabOrder(1);
    ASSERT_EQ(controls[0]->TabOrder(), 2);
    const QByteArray image = written(&form);

    TForm read(nullptr);
    TMemoryStream stream(image);
    stream.ReadComponent(&read);
    QList<int> tabOrders;
    for (const char *name : {"A", "B", "C"})
        tabOrders.append(
            qobject_cast<TWinControl *>(read.FindComponent(QString::fromLatin1(name)))->TabOrder());
    // Applying each order at once would leave A at 1, B at 2 and C at 0, so these values show that
    // the orders are applied when all the controls are there.
    EXPECT_EQ(tabOrders, QList<int>({2, 1, 0}));
    EXPECT_EQ(written(&read), image);
}

TEST(FormStream, FormWithoutADescriptionOfItsOwnReadsItsAncestors)
{
    std::unique_ptr<TProbeForm> form(TComponent::Create<TProbeForm>(nullptr));
    // The field is bound although the class has no description of its own, so the ancestor's
    // description was applied to the derived object.
    ASSERT_NE(form->CheckBox1, nullptr);
    EXPECT_EQ(form->Caption(), QStringLiteral("Form1"));
    // When no class on the way up has a description, creation fails instead of returning an empty
    // form. TForm used directly is the exception, as the lines below check.
    EXPECT_THROW(TComponent::Create<TUndescribedForm>(nullptr), EResNotFound);
    std::unique_ptr<TForm> plain(TComponent::Create<TForm>(nullptr));
    EXPECT_EQ(plain->ComponentCount(), 0) << "TForm itself has no description";
}
