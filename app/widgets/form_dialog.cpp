/*
 * Builds a form in one column and checks it when the user accepts. startForm makes that column and
 * has to come first, as the add methods put their widgets there unless they are given another
 * layout. accept lets check collect refused fields through refuseIf and checkMoney, then closes
 * the dialog or reveals a refused field. Before the first showing, setVisible measures the
 * finished form against the screen, and fitInto moves the fields into a scroll area when it is too
 * tall.
 */
#include "widgets/form_dialog.h"

#include <QBoxLayout>
#include <QButtonGroup>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>

#include "theme/app_theme.h"
#include "theme/plain_text_style.h"
#include "widgets/date_picker_dialog.h"
#include "widgets/form_errors.h"
#include "widgets/link_choice.h"
#include "widgets/money_field.h"

namespace {

// Kept free above and below a dialog on its screen.
constexpr int kScreenMargin = 24;
// The least height the scrolled fields are squeezed to.
constexpr int kLeastFieldsHeight = 120;

// Asks for the whole height of its fields and for the width they need beside the scroll bar,
// so that the dialog keeps its width and only the height is cut.
class FieldsScroll : public QScrollArea {
public:
    using QScrollArea::QScrollArea;

    // The stock hint of a scroll area is capped by the font's size, which would cut a long form
    // even where the screen has room.
    QSize sizeHint() const override
    {
        const QSize page = widget() ? widget()->sizeHint() : QSize();
        return {page.width() + verticalScrollBar()->sizeHint().width(), page.height()};
    }
    // The page's own minimum height is left out on purpose: it would stop the layout from
    // squeezing the area, and nothing would scroll.
    QSize minimumSizeHint() const override
    {
        const QSize page = widget() ? widget()->minimumSizeHint() : QSize();
        return {page.width() + verticalScrollBar()->sizeHint().width(), kLeastFieldsHeight};
    }
};

}  // namespace

FormDialog::FormDialog(QWidget* parent, Frame frame) : CutCornerDialog(parent, frame) {}

QFont FormDialog::compactTitleFont(const QFont& base)
{
    QFont font = base;
    font.setBold(true);
    return AppThemeData::scaled(font, 1.25);
}

QVBoxLayout* FormDialog::startForm(const QString& title, const char* titleName, Look look)
{
    setWindowTitle(title);
    m_form = new QVBoxLayout(this);
    auto* heading = new QLabel(title, this);
    heading->setObjectName(QLatin1String(titleName));
    // Compact changes only the font and Plain changes nothing; the other looks set both the
    // margins and a theme font.
    if (look == Look::Compact) {
        heading->setFont(compactTitleFont(heading->font()));
    } else if (look != Look::Plain) {
        m_form->setContentsMargins(24, 20, 24, 16);
        heading->setFont(look == Look::Form ? AppTheme::current().titleLarge()
                                            : AppTheme::current().titleMedium());
    }
    m_form->addWidget(heading);
    return m_form;
}

// When no chip has the id `chosen`, the row starts with none checked. The group is exclusive, so a
// press moves the choice but cannot clear it.
QButtonGroup* FormDialog::addChips(const QList<Chip>& chips, int chosen, QBoxLayout* into)
{
    auto* group = new QButtonGroup(this);
    group->setExclusive(true);
    auto* row = new QHBoxLayout;
    for (const Chip& chip : chips) {
        auto* button = new QPushButton(PlainTextStyle::buttonText(chip.label), this);
        button->setObjectName(chip.name);
        button->setCheckable(true);
        button->setChecked(chip.id == chosen);
        button->setProperty("variant", QStringLiteral("chip"));
        group->addButton(button, chip.id);
        row->addWidget(button);
    }
    // Takes up the spare width, so the chips stay together at the left.
    row->addStretch();
    (into ? into : m_form)->addLayout(row);
    return group;
}

// The section is a widget and not just a layout, so its fields can be shown or hidden together.
// Without margins they line up with the rows around them.
FormDialog::Section FormDialog::addSection(QBoxLayout* into)
{
    auto* widget = new QWidget(this);
    auto* column = new QVBoxLayout(widget);
    column->setContentsMargins(0, 0, 0, 0);
    (into ? into : m_form)->addWidget(widget);
    return {widget, column};
}

FormDialog::Pair FormDialog::addPair()
{
    auto* row = new QHBoxLayout;
    const Pair pair{new QVBoxLayout, new QVBoxLayout};
    // Equal stretch factors share the spare width evenly between the columns, and the row takes
    // ownership of both.
    row->addLayout(pair.left, 1);
    row->addLayout(pair.right, 1);
    m_form->addLayout(row);
    return pair;
}

QLineEdit* FormDialog::addLine(const QString& label, const char* name, const QString& text,
                               QBoxLayout* into)
{
    into = into ? into : m_form;
    into->addWidget(new QLabel(label, this));
    auto* field = new QLineEdit(text, this);
    field->setObjectName(QLatin1String(name));
    into->addWidget(field);
    return field;
}

LinkChoice* FormDialog::addChoice(const QString& label, const char* name, QBoxLayout* into)
{
    into = into ? into : m_form;
    into->addWidget(new QLabel(label, this));
    auto* choice = new LinkChoice(QLatin1String(name), this);
    into->addWidget(choice);
    return choice;
}

MoneyField* FormDialog::addMoney(const QString& label, const char* name,
                                 const Validators::AmountRule& rule, QBoxLayout* into)
{
    return MoneyField::addLabelled(into ? into : m_form, this, label, QLatin1String(name), rule);
}

// Ids and object names count up together: three labels with firstId 1 get the ids 1, 2 and 3 and
// the names prefix1, prefix2 and prefix3. No chip is checked here, so the group's checkedId is -1
// until a press.
QButtonGroup* FormDialog::addChips(const QStringList& labels, const QString& namePrefix,
                                   int firstId, QBoxLayout* into)
{
    auto* row = new QHBoxLayout;
    auto* group = new QButtonGroup(this);
    for (int i = 0; i < labels.size(); ++i) {
        auto* chip = new QPushButton(PlainTextStyle::buttonText(labels[i]), this);
        chip->setObjectName(namePrefix + QString::number(firstId + i));
        chip->setCheckable(true);
        chip->setProperty("variant", QStringLiteral("chip"));
        group->addButton(chip, firstId + i);
        row->addWidget(chip);
    }
    row->addStretch();
    (into ? into : m_form)->addLayout(row);
    return group;
}

QLabel* FormDialog::addMessage(const char* name, QBoxLayout* into, MessageLook look)
{
    QLabel* label = makeMessage(name, look);
    (into ? into : m_form)->addWidget(label);
    return label;
}

QLabel* FormDialog::makeMessage(const char* name, MessageLook look)
{
    // A valid m_messageColor goes before the theme's error colour. The last look below uses
    // neither and keeps its fixed red.
    const QColor error =
        m_messageColor.isValid() ? m_messageColor : AppTheme::current().scheme.error;
    if (look == MessageLook::Small || look == MessageLook::SmallWrapped) {
        return FormErrors::message(name, this, look == MessageLook::SmallWrapped, error);
    }
    auto* label = new QLabel(this);
    label->setObjectName(QLatin1String(name));
    if (look == MessageLook::Body) {
        QPalette palette = label->palette();
        palette.setColor(QPalette::WindowText, error);
        label->setPalette(palette);
    } else {
        label->setWordWrap(true);
        label->setStyleSheet(QStringLiteral("color: #C62828;"));
    }
    // A hidden label takes no room in the column until showRefusal gives it a text.
    label->hide();
    return label;
}

QLabel* FormDialog::addMessageFor(QLineEdit* field, const char* name, QBoxLayout* into,
                                  MessageLook look)
{
    QLabel* label = addMessage(name, into, look);
    // textEdited fires for the user's typing but not for setText, so filling the field from code
    // leaves the message standing.
    connect(field, &QLineEdit::textEdited, label, &QLabel::hide);
    return label;
}

QPushButton* FormDialog::addAnswers(const char* acceptName, const QString& acceptText)
{
    return addAnswerRow(m_form, acceptText, acceptName);
}

QDialogButtonBox* FormDialog::addBoxAnswers(const char* acceptName, const QString& acceptText,
                                            const char* cancelName, bool acceptIsDefault)
{
    auto* box = new QDialogButtonBox(this);
    box->addButton(QStringLiteral("Vazgeç"), QDialogButtonBox::RejectRole)
        ->setObjectName(QLatin1String(cancelName));
    QPushButton* confirm = box->addButton(acceptText, QDialogButtonBox::AcceptRole);
    confirm->setObjectName(QLatin1String(acceptName));
    confirm->setDefault(acceptIsDefault);
    m_form->addWidget(box);
    setAnswerRow(box);
    connect(box, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // Leads to the accept below, so a press closes the dialog only when check has refused nothing.
    connect(confirm, &QPushButton::clicked, this, &FormDialog::accept);
    return box;
}

// A null label is allowed, for a field without a message of its own; an empty message hides the
// label.
void FormDialog::showRefusal(QLabel* label, const QString& message)
{
    if (!label) {
        return;
    }
    label->setText(message);
    label->setVisible(!message.isEmpty());
}

// Yields true when the value passed. It has to be called for passing values too, since the empty
// message then hides the refusal of an earlier press. Fields join m_refused in the order of the
// calls, and revealFirst gets them in that order.
bool FormDialog::refuseIf(bool refused, QWidget* field, QLabel* label, const QString& message)
{
    showRefusal(label, refused ? message : QString());
    if (refused) {
        m_refused.append(field);
    }
    return !refused;
}

// Puts a money field on the same list as refuseIf, with the verdict left to the field's own check.
bool FormDialog::checkMoney(MoneyField* field)
{
    const bool passed = field->check();
    if (!passed) {
        m_refused.append(field);
    }
    return passed;
}

void FormDialog::accept()
{
    // Refusals kept from the last press would hold the dialog open after the fields were
    // corrected.
    m_refused.clear();
    check();
    if (m_refused.isEmpty()) {
        CutCornerDialog::accept();
        return;
    }
    // Grows before revealing, because a new height changes where the fields lie.
    growToShowMessages();
    FormErrors::revealFirst(m_refused);
}

void FormDialog::growToShowMessages()
{
    QLayout* column = layout();
    if (!column || !isVisible()) {
        return;
    }
    // Brings the layout up to date with the messages just shown, so that the sizes asked for below
    // include them.
    column->activate();
    // Wrapped messages ask their height for the width they get, which a window's minimum size
    // does not follow: the dialog grows to them, as far as its screen allows, rather than
    // pressing its fields over each other.
    const int needed = column->hasHeightForWidth() ? column->totalHeightForWidth(width())
                                                   : column->totalMinimumSize().height();
    const int target = qMin(needed, roomOn(screen()));
    // Only grows: a dialog that is already tall enough keeps its height when messages come and go.
    if (target > height()) {
        resize(width(), target);
    }
}

// An available height of 1080 leaves 1080 - 2 * 24 = 1032 for the dialog. Without a screen there
// is no practical limit.
int FormDialog::roomOn(const QScreen* screen)
{
    return screen ? screen->availableGeometry().height() - 2 * kScreenMargin : QWIDGETSIZE_MAX;
}

void FormDialog::setVisible(bool visible)
{
    // The first showing is the earliest point at which the fields and answers have been added, and
    // fitting before the base call lets the window appear at its final size. It happens once,
    // since fitInto rebuilds the column.
    if (visible && !m_fitted) {
        m_fitted = true;
        // The dialog has not been placed yet, so the screen of the window it will open over is
        // measured when there is one.
        const QWidget* over = parentWidget() ? parentWidget()->window() : nullptr;
        fitInto(roomOn(over ? over->screen() : screen()));
    }
    CutCornerDialog::setVisible(visible);
}

void FormDialog::fitInto(int room)
{
    // Nothing moves when startForm was not called or the form fits as it is.
    if (!m_form || sizeHint().height() <= room) {
        return;
    }
    // Every item after the title leaves the column in its order: the fields for the scroll
    // area, the answers and what follows them for a row under it.
    const QObject* answers = answerRow();
    auto* scroll = new FieldsScroll(this);
    scroll->setObjectName(QStringLiteral("formScroll"));
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Tab goes from field to field; the area scrolls to the one it reaches.
    scroll->setFocusPolicy(Qt::NoFocus);
    // The fields lie on the dialog's own ground.
    scroll->setStyleSheet(QStringLiteral("QScrollArea { background: transparent; }"));
    scroll->viewport()->setAutoFillBackground(false);
    auto* page = new QWidget(scroll);
    page->setObjectName(QStringLiteral("formFields"));
    page->setStyleSheet(QStringLiteral("#formFields { background: transparent; }"));
    auto* fields = new QVBoxLayout(page);
    fields->setContentsMargins(0, 0, 0, 0);
    fields->setSpacing(m_form->spacing());
    auto* footer = new QWidget(this);
    footer->setObjectName(QStringLiteral("formAnswers"));
    auto* rest = new QVBoxLayout(footer);
    rest->setContentsMargins(0, 0, 0, 0);
    rest->setSpacing(m_form->spacing());

    QVBoxLayout* into = fields;
    // Item 0 is the title and stays. Each takeAt moves the next item down to index 1, so the loop
    // keeps taking that index until only the title is left.
    while (m_form->count() > 1) {
        // Read before takeAt, which drops the stretch factor together with the item.
        const int stretch = m_form->stretch(1);
        QLayoutItem* item = m_form->takeAt(1);
        if (answers && (item->layout() == answers || item->widget() == answers)) {
            into = rest;
        }
        if (QWidget* widget = item->widget()) {
            const Qt::Alignment alignment = item->alignment();
            // The item only wraps the widget, and addWidget makes a new one. The old wrapper is
            // therefore deleted, and its stretch and alignment are handed over separately.
            delete item;
            into->addWidget(widget, stretch, alignment);
        } else if (QLayout* layout = item->layout()) {
            // A nested layout is its own item, so it is moved and not deleted. takeAt has already
            // cleared its parent, which addLayout requires.
            into->addLayout(layout, stretch);
        } else {
            into->addItem(item);
        }
    }
    scroll->setWidget(page);
    // The stretch gives the fields the height that the title and answers leave over.
    m_form->addWidget(scroll, 1);
    // The footer stays empty when no answer row was met; everything then scrolls, and an empty
    // widget would only add spacing.
    if (rest->count() > 0) {
        m_form->addWidget(footer);
    } else {
        delete footer;
    }
    // Holds later resizes to the same room, as when messages make the form longer.
    setMaximumHeight(room);
}

// m_picker, when set, is asked with the same three dates in place of the calendar dialog.
std::optional<QDate> FormDialog::pickDay(const QDate& initial, const QDate& first,
                                         const QDate& last)
{
    return m_picker ? m_picker(initial, first, last)
                    : DatePickerDialog::pick(this, initial, first, last);
}

// An open end of the range is filled in, from 1 January 2015 to 1 January 2100, before the spec is
// moved into the row. The row asks for its day through pickDay, so a set m_picker serves it too.
DayRow* FormDialog::addDayRow(DayRow::Spec spec, QBoxLayout* into)
{
    if (!spec.first.isValid()) {
        spec.first = QDate(2015, 1, 1);
    }
    if (!spec.last.isValid()) {
        spec.last = QDate(2100, 1, 1);
    }
    return new DayRow(this, into ? into : m_form, std::move(spec),
                      [this](const QDate& shown, const QDate& first, const QDate& last) {
                          return pickDay(shown, first, last);
                      });
}
