/*
 * Keeps a memo's text in its QPlainTextEdit alone and offers it both as one string and as a list
 * of lines. An edit of the list splits the whole text, changes that copy and writes the joined
 * result back through SetText. The flag settingText_ tells code from user: SetText raises it and
 * fires OnChange itself, while an edit by the user reaches ContentsChanged, which trims to
 * MaxLength, fires OnChange and then calls UserChanged.
 */
#include <zel/platform/ui/TCustomMemo.h>

#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextCursor>

namespace zel {

namespace {

// The lines of a memo, held by its widget: an empty text has no line, and a text that ends with
// a line break has no empty line after it.
class TMemoStrings : public TStrings
{
public:
    TMemoStrings(TCustomMemo *memo, QObject *parent)
        : TStrings(parent)
        , memo_(memo)
    {}

    int Count() const override { return int(All().size()); }
    QString Get(int index) const override
    {
        const QStringList lines = All();
        if (index < 0 || index >= lines.size())
            IndexError(index);
        return lines[index];
    }
    void Put(int index, const QString &value) override
    {
        QStringList lines = All();
        if (index < 0 || index >= lines.size())
            IndexError(index);
        lines[index] = value;
        // The join leaves out a final line break: putting "c" at index 1 of "a\nb\n" gives "a\nc".
        memo_->SetText(lines.join(QLatin1Char('\n')));
    }
    void Insert(int index, const QString &value) override
    {
        QStringList lines = All();
        // Unlike Put and Delete, this accepts an index equal to the count, which appends.
        if (index < 0 || index > lines.size())
            IndexError(index);
        lines.insert(index, value);
        memo_->SetText(lines.join(QLatin1Char('\n')));
    }
    void Delete(int index) override
    {
        QStringList lines = All();
        if (index < 0 || index >= lines.size())
            IndexError(index);
        lines.removeAt(index);
        memo_->SetText(lines.join(QLatin1Char('\n')));
    }
    void Clear() override { memo_->SetText(QString()); }

private:
    QStringList All() const
    {
        QString text = memo_->Text();
        // Splitting an empty string would give one empty line instead of none.
        if (text.isEmpty())
            return {};
        // Only one break goes, so "a\n\n" still has two lines, "a" and an empty one.
        if (text.endsWith(QLatin1Char('\n')))
            text.chop(1);
        return text.split(QLatin1Char('\n'));
    }

    TCustomMemo *memo_;
};

} // namespace

TCustomMemo::TCustomMemo(TComponent *AOwner)
    : TWinControl(AOwner, new QPlainTextEdit, Qt::ClickFocus)
    , lines_(new TMemoStrings(this, this))
{
    QPlainTextEdit *edit = TextEdit();
    edit->setTabChangesFocus(true);
    SetScrollBars(ssNone);
    SetWordWrap(true);
    SetParentColor(false);
    SetTabStop(true);
    SetBounds(0, 0, 185, 89);
    // Qt tells where the text changed before it tells that it changed, when the change is over.
    QObject::connect(edit->document(), &QTextDocument::contentsChange, this,
                     [this](int position, int, int added) {
                         lastChangeEnd_ = position + added;
                         lastAdded_ = added;
                     });
    QObject::connect(edit, &QPlainTextEdit::textChanged, this,
                     [this] { Guard([this] { ContentsChanged(); }); });
}

TCustomMemo::~TCustomMemo()
{
    BeginDestroy();
}

QPlainTextEdit *TCustomMemo::TextEdit() const
{
    return static_cast<QPlainTextEdit *>(Widget());
}

QString TCustomMemo::Text() const
{
    return TextEdit()->toPlainText();
}

void TCustomMemo::SetText(const QString &text)
{
    // Equal text stops here, so OnChange stays silent and the cursor and undo history, which
    // setPlainText resets, are kept.
    if (text == Text())
        return;
    // setPlainText emits textChanged before it returns; without the flag ContentsChanged would
    // treat it as typing and OnChange would fire twice.
    settingText_ = true;
    TextEdit()->setPlainText(text);
    settingText_ = false;
    if (!Loading())
        OnChange(this);
}

void TCustomMemo::SetMaxLength(qint32 maxLength)
{
    // A negative limit becomes 0, no limit. Text already longer is not cut here.
    maxLength_ = std::max(maxLength, 0);
}

void TCustomMemo::SetReadOnly(bool readOnly)
{
    readOnly_ = readOnly;
    UpdateReadOnly();
}

void TCustomMemo::UpdateReadOnly()
{
    // readOnly_ is left alone, so ReadOnly still returns what was set while CanEdit blocks the
    // edit.
    TextEdit()->setReadOnly(readOnly_ || !CanEdit());
}

void TCustomMemo::SetScrollBars(TScrollStyle scrollBars)
{
    scrollBars_ = scrollBars;
    const auto policy = [](bool shown) {
        return shown ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff;
    };
    TextEdit()->setHorizontalScrollBarPolicy(
        policy(scrollBars == ssHorizontal || scrollBars == ssBoth));
    TextEdit()->setVerticalScrollBarPolicy(
        policy(scrollBars == ssVertical || scrollBars == ssBoth));
}

void TCustomMemo::SetWordWrap(bool wordWrap)
{
    wordWrap_ = wordWrap;
    TextEdit()->setLineWrapMode(wordWrap ? QPlainTextEdit::WidgetWidth : QPlainTextEdit::NoWrap);
}

void TCustomMemo::ContentsChanged()
{
    if (settingText_)
        return;
    // What the user typed or pasted beyond MaxLength is dropped from the end of the insertion.
    const int excess = TextEdit()->document()->characterCount() - 1 - maxLength_;
    // The 1 taken off is the final paragraph separator that characterCount includes. With a limit
    // of 10, 8 characters held and 5 pasted at position 3, excess is 3 and lastChangeEnd_ is 8, so
    // the characters from 5 to 8 go.
    if (maxLength_ > 0 && excess > 0 && lastAdded_ > 0) {
        QTextCursor cursor(TextEdit()->document());
        // Never takes more than was added, so older text that SetText made too long is not eaten.
        cursor.setPosition(lastChangeEnd_ - std::min(excess, lastAdded_));
        cursor.setPosition(lastChangeEnd_, QTextCursor::KeepAnchor);
        settingText_ = true;
        cursor.removeSelectedText();
        settingText_ = false;
    }
    if (!Loading())
        OnChange(this);
    UserChanged();
}

} // namespace zel
