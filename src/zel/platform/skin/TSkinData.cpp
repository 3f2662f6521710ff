/*
 * Gives a new component its starting values and moves its skin bytes to and from a stream.
 * DefineProperties hands the filer a reader and a writer under one name, and the filer decides
 * which of them runs. The two must keep the same layout, a little-endian length followed by the
 * bytes, since the reader throws EReadError when the length and the remaining bytes disagree.
 */
#include <zel/platform/skin/TSkinData.h>

#include <zel/platform/core/ClassRegistry.h>
#include <zel/platform/core/Exceptions.h>
#include <zel/platform/core/TFiler.h>

#include <QtEndian>

namespace zel {

namespace {

// The initializer runs when the program loads and registers the class; the constant exists only to
// carry that call, hence maybe_unused.
[[maybe_unused]] const bool registered = (RegisterClass<TSkinData>(), true);

// The kit's own list for a new component: third-party control classes and the kind of control
// each is skinned as, spelt as the kit spells them.
const QStringList defaultSkin3rd = {
    "TCategoryButtons=scrollbar",
    "TPngSpeedbutton=pngspeedbutton",
    "TPngBitBtn=pngbitbtn",
    "TVirtualStringTree=scrollbar",
    "TVirtualDrawTree=scrollbar",
    "TTBXDockablePanel=Panel",
    "TAdvPanelGroup=scrollbar",
    "TComboboxex=combobox",
    "TRxSpeedButton=speedbutton",
    "THTMLViewer=scrollbar",
    "TDBCtrlGrid=scrollbar",
    "TfrSpeedButton=speedbutton",
    "TfrTBButton=speedbutton",
    "TControlBar=Panel",
    "TTBDock=Panel",
    "TTBToolbar=Panel",
    "TImageEnMView=scrollbar",
    "TImageEnView=scrollbar",
    "TAdvMemo=scrollbar",
    "TDBAdvMemo=scrollbar",
    "TcxDBLookupComboBox=combobox",
    "TcxDBComboBox=combobox",
    "TcxDBDateEdit=combobox",
    "TcxDBImageComboBox=combobox",
    "TcxDBCalcEdit=combobox",
    "TcxDBBlobEdit=combobox",
    "TcxDBPopupEdit=combobox",
    "TcxDBFontNameComboBox=combobox",
    "TcxDBShellComboBox=combobox",
    "TRxLookupEdit=combobox",
    "TRxDBLookupCombo=combobox",
    "TRzGroup=panel",
    "TRzButton=button",
    "TRzBitbtn=bitbtn",
    "TRzMenuButton=menubtn",
    "TRzCheckGroup=CheckGroup",
    "TRzRadioGroup=Radiogroup",
    "TRzButtonEdit=Edit",
    "TRzDBRadioGroup=Radiogroup",
    "TRzDBRadioButton=Radiobutton",
    "TRzDateTimeEdit=combobox",
    "TRzColorEdit=combobox",
    "TRzDateTimePicker=combobox",
    "TRzDBDateTimeEdit=combobox",
    "TRzDbColorEdit=combobox",
    "TRzDBDateTimePicker=combobox",
    "TLMDButton=bitbtn",
    "TLMDGroupBox=Groupbox",
    "TDBCheckboxEh=Checkbox",
    "TDBCheckboxEh=Checkbox",
    "TLMDCHECKBOX=Checkbox",
    "TLMDDBCHECKBOX=Checkbox",
    "TLMDRadiobutton=Radiobutton",
    "TLMDCalculator=panel",
    "TLMDGROUPBOX=Panel",
    "TLMDSIMPLEPANEL=Panel",
    "TLMDDBCalendar=Panel",
    "TLMDButtonPanel=Panel",
    "TLMDLMDCalculator=Panel",
    "TLMDHeaderPanel=Panel",
    "TLMDTechnicalLine=Panel",
    "TLMDLMDClock=Panel",
    "TLMDTrackbar=panel",
    "TLMDListCombobox=combobox",
    "TLMDCheckListCombobox=combobox",
    "TLMDHeaderListCombobox=combobox",
    "TLMDImageCombobox=combobox",
    "TLMDColorCombobox=combobox",
    "TLMDFontCombobox=combobox",
    "TLMDFontSizeCombobox=combobox",
    "TLMDFontSizeCombobox=combobox",
    "TLMDPrinterCombobox=combobox",
    "TLMDDriveCombobox=combobox",
    "TLMDCalculatorComboBox=combobox",
    "TLMDTrackBarComboBox=combobox",
    "TLMDCalendarComboBox=combobox",
    "TLMDTreeComboBox=combobox",
    "TLMDRADIOGROUP=radiogroup",
    "TLMDCheckGroup=CheckGroup",
    "TLMDDBRADIOGROUP=radiogroup",
    "TLMDDBCheckGroup=CheckGroup",
    "TLMDCalculatorEdit=edit",
    "TLMDEDIT=Edit",
    "TLMDMASKEDIT=Edit",
    "TLMDBROWSEEDIT=Edit",
    "TLMDEXTSPINEDIT=Edit",
    "TLMDCALENDAREDIT=Edit",
    "TLMDFILEOPENEDIT=Edit",
    "TLMDFILESAVEEDIT=Edit",
    "TLMDCOLOREDIT=Edit",
    "TLMDDBEDIT=Edit",
    "TLMDDBMASKEDIT=Edit",
    "TLMDDBEXTSPINEDIT=Edit",
    "TLMDDBSPINEDIT=Edit",
    "TLMDDBEDITDBLookup=Edit",
    "TLMDEDITDBLookup=Edit",
    "TDBLookupCombobox=Combobox",
    "TWWDBCombobox=Combobox",
    "TWWDBLookupCombo=Combobox",
    "TWWDBCombobox=Combobox",
    "TWWKeyCombo=Combobox",
    "TWWTempKeyCombo=combobox",
    "TWWDBDateTimePicker=Combobox",
    "TWWRADIOGROUP=radiogroup",
    "TWWDBEDIT=Edit",
    "TcxButton=bitbtn",
    "TcxDBRadioGroup=radiogroup",
    "TcxRadioGroup=radiogroup",
    "TcxGroupbox=groupbox",
    "TOVCPICTUREFIELD=Edit",
    "TOVCDBPICTUREFIELD=Edit",
    "TOVCSLIDEREDIT=Edit",
    "TOVCDBSLIDEREDIT=Edit",
    "TOVCSIMPLEFIELD=Edit",
    "TOVCDBSIMPLEFIELD=Edit",
    "TO32DBFLEXEDIT=Edit",
    "TOVCNUMERICFIELD=Edit",
    "TOVCDBNUMERICFIELD=Edit",
};

} // namespace

// xcMenuItem is 1 << 20, so subtracting 1 gives 0xFFFFF, which sets bits 0 to 19: xcMainMenu up to
// xcSystemMenu. This works only while those kinds fill every lower bit; a kind added above
// xcMenuItem stays out of the starting set until it is named here.
TSkinData::TSkinData(TComponent *AOwner)
    : TComponent(AOwner)
    // Every kind of control but xcMenuItem and xcFastReport.
    , skinControls_(TSkinControlTypes::fromInt(xcMenuItem - 1))
    , skin3rd_(defaultSkin3rd)
{}

void TSkinData::DefineProperties(TFiler &filer)
{
    TComponent::DefineProperties(filer);
    // SkinStream is no Q_PROPERTY, so it has to be defined by hand. The final true does not depend
    // on skinStream_: an empty skin is still written, as a length of 0 in four bytes and nothing
    // after it.
    filer.DefineBinaryProperty(
        QStringLiteral("SkinStream"), [this](TStream &stream) { ReadSkinStream(stream); },
        [this](TStream &stream) { WriteSkinStream(stream); }, true);
}

void TSkinData::ReadSkinStream(TStream &stream)
{
    qint32 length = 0;
    // Counted from the current position, so bytes already consumed are not taken for part of the
    // block.
    const qint64 available = stream.Size() - stream.Position();
    // Checked before the length is read, so that a short block is reported with its real size.
    if (available < 4)
        throw EReadError(
            QStringLiteral("SkinStream holds %1 bytes, too few for its length").arg(available));
    stream.ReadBuffer(&length, 4);
    // The stored order is fixed, so the value is swapped on a big-endian machine and left alone on
    // a little-endian one.
    length = qFromLittleEndian(length);
    // The length must match exactly, so surplus bytes are refused as well as missing ones: a block
    // of 10 bytes passes only with a length of 6. Checking before the buffer is allocated also
    // keeps a damaged length from requesting up to 2 GB.
    if (length < 0 || length != available - 4)
        throw EReadError(QStringLiteral("SkinStream says it holds %1 bytes but holds %2")
                             .arg(length)
                             .arg(available - 4));
    // The bytes can start uninitialized because ReadBuffer fills all of them. The member is
    // assigned last, so a block refused above leaves the previous skin in place.
    QByteArray skin(length, Qt::Uninitialized);
    stream.ReadBuffer(skin.data(), length);
    skinStream_ = skin;
}

void TSkinData::WriteSkinStream(TStream &stream) const
{
    // The length counts the skin alone and not its own four bytes, as the reader expects: a skin
    // of 6 bytes writes 10. It is narrowed to 32 bits because the format has no room for more.
    const qint32 length = qToLittleEndian(qint32(skinStream_.size()));
    stream.WriteBuffer(&length, 4);
    stream.WriteBuffer(skinStream_.constData(), skinStream_.size());
}

} // namespace zel
