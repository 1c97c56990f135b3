/*
 * Turns a spoken or typed sentence into a day's attendance and a site report. The page has two
 * phases on a stack: listening collects the text, proceedToReview parses it into proposals the
 * user can correct, and save stores the reviewed values. Methods change the state fields first and
 * then call showListening or showReview, which redraw the widgets from those fields. The
 * recogniser is a shared instance whose callbacks may come after the page is gone, so they test a
 * QPointer before touching it.
 */
#include "screens/sites/voice_entry_screen.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include "operations/site_report_operations.h"
#include "providers/app_state.h"
#include "screens/sites/report_chips.h"
#include "services/speech_recognizer.h"
#include "theme/app_theme.h"
#include "theme/material_icons.h"
#include "theme/material_shades.h"
#include "utils/clock.h"
#include "utils/day_key.h"
#include "widgets/busy_spinner.h"
#include "widgets/edge_layout.h"
#include "widgets/employee_multi_picker.h"
#include "widgets/flow_layout.h"
#include "widgets/hint_label.h"
#include "widgets/labelled_field.h"
#include "widgets/page_stack.h"
#include "widgets/scroll_page.h"
#include "widgets/save_button.h"
#include "widgets/snack_bar.h"
#include "widgets/still_shown.h"
#include "widgets/text_colour.h"
#include "widgets/rounded_panel.h"
#include "widgets/variant_button.h"

namespace {

constexpr int kMicSize = 96;
const QString kLocale = QStringLiteral("tr_TR");

TitledPanel reviewCard(const char* name, const QString& title, QWidget* parent)
{
    return titledPanel(parent, QLatin1String(name), title, QMargins(16, 12, 16, 14), 8,
                       AppTheme::current().scheme.surfaceContainerLow.name());
}

}  // namespace

VoiceEntryScreen::VoiceEntryScreen(AppState& state, QWidget* parent)
    : ShellPage(QStringLiteral("Sesle Gün Sonu Girişi"), parent), m_state(state)
{
    setObjectName(QStringLiteral("voiceEntryScreen"));
    // The picker is held as a function that pickCrew calls. Whether the persons could be read is
    // asked at each call, not at construction.
    m_crewPicker = [this](const QList<Employee>& workers, const QSet<qint64>& chosen) {
        return showEmployeeMultiPicker(this, workers, chosen, m_state.personsUnread());
    };
    m_phases = new QStackedWidget(this);
    // The order of these two calls matters: listening becomes index 0 of the stack and review
    // index 1, the numbers showListening and showReview use. Both must be built before the first
    // showListening, which touches their widgets.
    buildListening(addPhasePage());
    buildReview(addPhasePage());
    body()->addWidget(m_phases, 1);
    showListening();
    // Once the page is in place: what the recogniser answers belongs to a shown page.
    QTimer::singleShot(0, this, [this] { start(); });
}

VoiceEntryScreen::~VoiceEntryScreen()
{
    // A page closed while the flag is still set has not got through initSpeech, so it leaves the
    // shared recogniser alone. After a refused microphone the flag is cleared too, and release
    // runs as well.
    if (!m_initialising) {
        // Nothing more is heard for this page.
        SpeechRecognizer::instance().release();
    }
}

// Adds one scrolling page to the stack and returns just its layout; the builders get the page
// widget back through the layout's parentWidget.
QVBoxLayout* VoiceEntryScreen::addPhasePage()
{
    const ScrollPage::Column phase = ScrollPage::column(m_phases, {8, 8, 8, 16}, 12);
    m_phases->addWidget(phase.scroll);
    return phase.layout;
}

void VoiceEntryScreen::buildListening(QVBoxLayout* column)
{
    const AppThemeData& theme = AppTheme::current();
    QWidget* page = column->parentWidget();

    QLabel* prompt =
        namedLabel(QStringLiteral("voicePrompt"), theme.font(15), page,
                   QStringLiteral("Bugünü anlat: kaç kişi çalıştı, hava nasıldı, ne yapıldı."));
    prompt->setAlignment(Qt::AlignCenter);
    prompt->setWordWrap(true);
    column->addWidget(prompt);

    m_spinner = new BusySpinner(36, page);
    m_spinner->setObjectName(QStringLiteral("speechSpinner"));
    column->addWidget(m_spinner, 0, Qt::AlignHCenter);
    m_mic = new QToolButton(page);
    m_mic->setObjectName(QStringLiteral("micButton"));
    m_mic->setFixedSize(kMicSize, kMicSize);
    m_mic->setIconSize(QSize(44, 44));
    connect(m_mic, &QToolButton::clicked, this, &VoiceEntryScreen::toggleListen);
    column->addWidget(m_mic, 0, Qt::AlignHCenter);
    m_micCaption = centredLabel({}, QStringLiteral("micCaption"), page);
    column->addWidget(m_micCaption);

    m_infoLabel = wrappedLabel({}, page, QStringLiteral("speechInfo"));
    m_infoLabel->setAlignment(Qt::AlignCenter);
    setTextColour(m_infoLabel, theme.scheme.error);
    column->addWidget(m_infoLabel);

    m_transcriptBox = wrappedLabel({}, page, QStringLiteral("transcriptBox"));
    m_transcriptBox->setMinimumHeight(64);
    m_transcriptBox->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_transcriptBox->setStyleSheet(
        QStringLiteral(
            "QLabel#transcriptBox { background: %1; border-radius: 12px; padding: 12px; }")
            .arg(theme.scheme.surfaceContainerHighest.name()));
    column->addWidget(m_transcriptBox);

    m_continue = variantButton(QStringLiteral("continueButton"), QStringLiteral("filled"), page,
                               QStringLiteral("Devam Et"));
    m_continue->setMinimumHeight(44);
    // The transcript is read at the click, not when the button is built, so the latest words go to
    // the review.
    connect(m_continue, &QPushButton::clicked, this, [this] { proceedToReview(m_transcript); });
    column->addWidget(m_continue);

    m_typeToggle = new QToolButton(page);
    m_typeToggle->setObjectName(QStringLiteral("typeToggle"));
    m_typeToggle->setText(QStringLiteral("veya yazarak gir"));
    m_typeToggle->setCheckable(true);
    m_typeToggle->setAutoRaise(true);
    m_typeToggle->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    m_typeToggle->setArrowType(Qt::RightArrow);
    column->addWidget(m_typeToggle);
    m_typeSection = new QWidget(page);
    auto* typed = edgeColumn(m_typeSection);
    m_typed = new QPlainTextEdit(m_typeSection);
    m_typed->setObjectName(QStringLiteral("typedField"));
    m_typed->setPlaceholderText(QStringLiteral("ör. Bugün 5 kişi çalıştı, hava yağmurluydu"));
    // Room for three lines plus 16 pixels: a line spacing of 18 gives a height of 70.
    m_typed->setFixedHeight(m_typed->fontMetrics().lineSpacing() * 3 + 16);
    typed->addWidget(m_typed);
    auto* typedContinue = namedButton(QStringLiteral("typedContinueButton"), m_typeSection,
                                      QStringLiteral("Devam Et"));
    typedContinue->setMinimumHeight(44);
    connect(typedContinue, &QPushButton::clicked, this,
            [this] { proceedToReview(m_typed->toPlainText()); });
    typed->addWidget(typedContinue);
    // Hidden to match the unchecked toggle; from here on the toggled signal keeps the two in step.
    m_typeSection->setVisible(false);
    // Listening to toggled rather than clicked matters: initSpeech opens the section with
    // setChecked, which emits toggled but not clicked.
    connect(m_typeToggle, &QToolButton::toggled, this, [this](bool open) {
        m_typeToggle->setArrowType(open ? Qt::DownArrow : Qt::RightArrow);
        m_typeSection->setVisible(open);
    });
    column->addWidget(m_typeSection);
    column->addStretch();
}

// Creates the lasting widgets of the review. The crew chips, the edit button and the recent site
// names are filled in by showReview, since they change with the data.
void VoiceEntryScreen::buildReview(QVBoxLayout* column)
{
    const AppThemeData& theme = AppTheme::current();
    QWidget* page = column->parentWidget();

    const auto [crewCard, crewColumn] =
        reviewCard("attendanceCard", QStringLiteral("Puantaj"), page);
    m_countLine = namedLabel(QStringLiteral("headCountLine"), theme.font(12), crewCard);
    setTextColour(m_countLine, theme.scheme.onSurfaceVariant);
    crewColumn->addWidget(m_countLine);
    m_crewUnread = wrappedLabel({}, crewCard, QStringLiteral("crewUnread"));
    setTextColour(m_crewUnread, theme.scheme.error);
    m_crewUnread->hide();
    crewColumn->addWidget(m_crewUnread);
    m_crewChips = new QWidget(crewCard);
    m_crewChips->setObjectName(QStringLiteral("crewChips"));
    m_crewLayout = new FlowLayout(m_crewChips, 0, 6, 6);
    crewColumn->addWidget(m_crewChips);
    column->addWidget(crewCard);

    const auto [reportCard, reportColumn] =
        reviewCard("reportCard", QStringLiteral("Saha Raporu"), page);
    m_name = addLabelledLine(reportColumn, reportCard, QStringLiteral("Proje / iş adı *"),
                             "projectNameField");
    m_siteChips = ReportChips::siteNameRow(reportCard);
    reportColumn->addWidget(m_siteChips);
    reportColumn->addWidget(ReportChips::weatherRow(
        reportCard, m_weatherChips, [this](const QString& label) { chooseWeather(label); }));
    m_work =
        addLabelledText(reportColumn, reportCard, QStringLiteral("Yapılan işler"), "workField", 3);
    column->addWidget(reportCard);

    auto* buttons = new QHBoxLayout;
    auto* back = namedButton(QStringLiteral("reviewBackButton"), page, QStringLiteral("Geri"));
    back->setMinimumHeight(44);
    connect(back, &QPushButton::clicked, this, &VoiceEntryScreen::backToListening);
    buttons->addWidget(back, 1);
    m_save = createSaveButton(page, QStringLiteral("saveButton"), 44);
    connect(m_save, &QPushButton::clicked, this, [this] { save(); });
    // The stretches share the row 1 to 2: of 300 free pixels the back button gets about 100 and
    // the save button 200.
    buttons->addWidget(m_save, 2);
    column->addLayout(buttons);
    column->addStretch();
}

// Asks for the microphone and sets up the recogniser only when it is granted. Both branches clear
// m_initialising before the closing showListening, which otherwise would go on showing the spinner
// in place of the microphone button.
void VoiceEntryScreen::initSpeech()
{
    SpeechRecognizer& speech = SpeechRecognizer::instance();
    if (!speech.requestMicrophone()) {
        m_initialising = false;
        setInfo(
            QStringLiteral("Mikrofon izni verilmedi. Ayarlardan izin verip tekrar dene, ya da "
                           "aşağıdan yazarak gir."));
    } else {
        const QPointer<QWidget> self(this);
        const bool available = speech.initialize(
            [this, self](const QString& error) {
                if (self) {
                    setInfo(QStringLiteral("Ses tanıma hatası: ") + error);
                }
            },
            [this, self](const QString& status) {
                // The recogniser can also end by itself, without a tap on the button. Either
                // status clears the flag, and the redraw then offers the continue button if
                // something was heard. Getting both in a row does no harm, as the second sets the
                // same state again.
                if (self && (status == QStringLiteral("done") ||
                             status == QStringLiteral("notListening"))) {
                    m_listening = false;
                    showListening();
                }
            });
        m_initialising = false;
        m_speechAvailable = available;
        if (!available) {
            setInfo(
                QStringLiteral("Bu cihazda ses tanıma kullanılamıyor. Aşağıdan yazarak da "
                               "girebilirsin."));
        }
    }
    // Without the microphone typing is the way in: its section opens by itself.
    if (!m_speechAvailable) {
        m_typeToggle->setChecked(true);
    }
    showListening();
}

QCoro::Task<> VoiceEntryScreen::start()
{
    const QPointer<QWidget> self(this);
    // A proposal names the most recently reported site: the microphone waits for the names.
    co_await loadSiteNames();
    // A page no longer shown after the wait does not ask for the microphone.
    if (isStillShown(self)) {
        initSpeech();
    }
}

QCoro::Task<> VoiceEntryScreen::loadSiteNames()
{
    const QPointer<QWidget> self(this);
    QStringList names;
    // The exception must end here: let through, it would also end start, and initSpeech would not
    // run. The names go into a local first, so the page is touched only after the check that
    // follows the wait.
    try {
        names = co_await SiteReportOperations::siteNames();
    } catch (...) {
        // Without recent names the name field starts empty.
    }
    if (isStillPlaced(self)) {
        m_siteNames = names;
    }
}

// The text is kept in m_info as well, because showListening decides from it whether the label is
// visible. An empty text clears and hides the message.
void VoiceEntryScreen::setInfo(const QString& text)
{
    m_info = text;
    m_infoLabel->setText(text);
    m_infoLabel->setVisible(!text.isEmpty());
}

// Redraws the listening phase from the fields, so callers set those first. A late status or result
// may bring it here during the review; therefore the page is chosen by m_phase and not simply set
// to 0, which would throw the user out of the review.
void VoiceEntryScreen::showListening()
{
    const AppThemeData& theme = AppTheme::current();
    m_phases->setCurrentIndex(m_phase == Phase::listening ? 0 : 1);
    m_spinner->setVisible(m_initialising);
    m_mic->setVisible(!m_initialising);
    m_mic->setEnabled(m_speechAvailable);
    const QColor fill = m_listening ? Shade::red700 : theme.scheme.primary;
    m_mic->setIcon(MaterialIcons::icon(m_listening ? QStringLiteral("stop") : QStringLiteral("mic"),
                                       Qt::white, 44));
    // Half of the button's size as radius, 48 of 96 pixels, makes the square a circle.
    m_mic->setStyleSheet(QStringLiteral("QToolButton { background: %1; border-radius: %2px; }"
                                        "QToolButton:disabled { background: %3; }")
                             .arg(fill.name())
                             .arg(kMicSize / 2)
                             .arg(theme.scheme.outlineVariant.name()));
    m_micCaption->setVisible(!m_initialising);
    // Listening is tested first, so the caption for stopping wins whenever the flag is set.
    m_micCaption->setText(m_listening         ? QStringLiteral("Dinleniyor... dokunup durdur")
                          : m_speechAvailable ? QStringLiteral("Başlamak için dokun")
                                              : QStringLiteral("Mikrofon kullanılamıyor"));
    m_infoLabel->setVisible(!m_info.isEmpty());
    m_transcriptBox->setText(m_transcript.isEmpty() ? QStringLiteral("…") : m_transcript);
    // Offered only after listening has ended and when more than blanks were heard; a transcript of
    // spaces alone keeps it hidden.
    m_continue->setVisible(!m_transcript.trimmed().isEmpty() && !m_listening);
}

void VoiceEntryScreen::toggleListen()
{
    if (!m_speechAvailable) {
        return;
    }
    SpeechRecognizer& speech = SpeechRecognizer::instance();
    if (m_listening) {
        speech.stop();
        // Cleared at once, without waiting for the recogniser's status, so the button answers the
        // tap directly.
        m_listening = false;
        showListening();
        return;
    }
    // A new recording starts from nothing: what was heard before is dropped, not continued.
    m_transcript.clear();
    // Set before listen is called, so that a status arriving during that call can still clear it.
    // Set afterwards, it would overwrite that and show a recording that has already ended.
    m_listening = true;
    setInfo({});
    showListening();
    const QPointer<QWidget> self(this);
    speech.listen(kLocale, [this, self](const QString& words, bool) {
        if (self) {
            // Each result replaces the transcript: after "bugün", a result "bugün beş kişi" leaves
            // just the longer text. Appending would repeat the first words.
            m_transcript = words;
            showListening();
        }
    });
}

// Spoken and typed text both come through here. Blank text changes nothing. Any other text is
// parsed anew and overwrites the name, the work, the weather and the crew, including corrections
// from an earlier review.
void VoiceEntryScreen::proceedToReview(const QString& text)
{
    const QString sentence = text.trimmed();
    if (sentence.isEmpty()) {
        return;
    }
    // With no recent names, value(0) gives an empty string instead of reading past the end of the
    // list.
    m_parsed = VoiceEntryParser::parse(sentence, m_state.employees(), m_siteNames.value(0));
    m_name->setText(m_parsed->projectName);
    m_work->setPlainText(m_parsed->text);
    m_weather = m_parsed->weather;
    // Only ids are kept; chosenCrew looks up the current records for them whenever they are
    // needed.
    m_chosen.clear();
    for (const Employee& person : m_parsed->crew) {
        m_chosen.insert(person.id.value_or(0));
    }
    m_phase = Phase::reviewing;
    showReview();
}

// The transcript and the typed text stay, so the user can go forward again without repeating them.
void VoiceEntryScreen::backToListening()
{
    m_phase = Phase::listening;
    showListening();
}

// The result follows the order of the employee list, not of the choice: with employees 3, 5 and 9
// and the chosen ids 9, 12 and 3 it gives 3, then 9.
QList<Employee> VoiceEntryScreen::chosenCrew() const
{
    // Ids of persons no longer listed are left out.
    QList<Employee> crew;
    for (const Employee& person : m_state.employees()) {
        if (person.id && m_chosen.contains(*person.id)) {
            crew.append(person);
        }
    }
    return crew;
}

void VoiceEntryScreen::showReview()
{
    const AppThemeData& theme = AppTheme::current();
    m_phases->setCurrentIndex(m_phase == Phase::listening ? 0 : 1);
    const QList<Employee> crew = chosenCrew();
    // The line compares the number said with the persons now chosen: five said and three matched
    // reads "5 kişi dendi, 3 eşleşti". The second number follows later changes in the picker.
    // Without a number in the sentence the line is hidden.
    const bool counted = m_parsed && m_parsed->headCount;
    m_countLine->setVisible(counted);
    if (counted) {
        m_countLine->setText(
            QStringLiteral("%1 kişi dendi, %2 eşleşti").arg(*m_parsed->headCount).arg(crew.size()));
    }
    // Without the persons nobody can be matched or ticked: the day's attendance would be empty.
    const std::optional<QString> unread = m_state.personsUnread();
    m_crewUnread->setVisible(unread.has_value());
    m_crewUnread->setText(unread.value_or(QString()));
    // The row is emptied and built again at each call, the edit button included, so that chips of
    // persons taken out do not stay.
    m_crewLayout->clear();
    for (const Employee& person : crew) {
        auto* chip = namedLabel(QStringLiteral("crewChip"), m_crewChips, person.fullName);
        chip->setStyleSheet(QStringLiteral("background: %1; color: %2; border-radius: 14px; "
                                           "padding: 4px 12px;")
                                .arg(theme.scheme.secondaryContainer.name(),
                                     theme.scheme.onSecondaryContainer.name()));
        m_crewLayout->addWidget(chip);
    }
    QPushButton* edit =
        variantButton(QStringLiteral("editCrewButton"), QStringLiteral("chip"), m_crewChips,
                      QStringLiteral("Düzenle"),
                      MaterialIcons::icon(QStringLiteral("edit"), theme.scheme.primary, 16));
    connect(edit, &QPushButton::clicked, this, &VoiceEntryScreen::pickCrew);
    m_crewLayout->addWidget(edit);

    ReportChips::showSiteNames(m_siteChips, m_siteNames,
                               [this](const QString& name) { m_name->setText(name); });
    ReportChips::showWeather(m_weatherChips, m_weather);
    // The weather and the crew can still be changed during a save, so the button is drawn from
    // m_saving and a redraw keeps showing the save as running.
    showSaving({m_save}, m_saving);
}

void VoiceEntryScreen::pickCrew()
{
    QList<Employee> workers = m_state.employees();
    workers.removeIf([](const Employee& person) { return !person.isWorker(); });
    const QPointer<QWidget> self(this);
    // The page may be destroyed while the picker is open, hence the guard. An empty set is a real
    // answer that clears the crew; only a missing value means the picker was dismissed.
    const std::optional<QSet<qint64>> picked = m_crewPicker(workers, m_chosen);
    // Dismissed, the earlier choice stays.
    if (!self || !picked) {
        return;
    }
    m_chosen = *picked;
    showReview();
}

void VoiceEntryScreen::chooseWeather(const QString& label)
{
    // A second tap on the chosen label takes the choice back and leaves the weather empty.
    m_weather = m_weather == label ? QString() : label;
    showReview();
}

// Stores the attendance and the report together. The name is checked before m_saving is set, so a
// refused save leaves the form usable. The flag is set before the wait, so a second click during
// it returns at once.
QCoro::Task<> VoiceEntryScreen::save()
{
    if (m_saving) {
        co_return;
    }
    const QString name = m_name->text().trimmed();
    if (name.isEmpty()) {
        SnackBar::show(this, QStringLiteral("Proje/iş adı gerekli."));
        co_return;
    }
    m_saving = true;
    const QList<Employee> crew = chosenCrew();
    QList<qint64> ids;
    QStringList names;
    for (const Employee& person : crew) {
        // chosenCrew returns only employees with an id, so the optional needs no test here.
        ids.append(*person.id);
        names.append(person.fullName);
    }
    // The time is read once for both the report and the attendance day. Read twice around
    // midnight, the report could fall on one day and the attendance on the next.
    const QDateTime now = Clock::now();
    const SiteReport report(name, now.toMSecsSinceEpoch(), m_weather, names,
                            m_work->toPlainText().trimmed());
    const QPointer<QWidget> self(this);
    // A named list: GCC cannot keep a braced list alive across the await.
    const QList<QPushButton*> buttons{m_save};
    const std::optional<SiteReport> stored = co_await saveShowingProgress(
        this, buttons, SiteReportOperations::recordDayEnd(ids, DayKey::of(now.date()), report));
    if (!stored) {
        // After a failure the form stays as it was, to be saved again.
        if (self) {
            // Cleared only after a failure, to allow another try. After a success it stays set,
            // since the page is about to close.
            m_saving = false;
        }
        co_return;
    }
    // The message is shown through this page and so comes before the page is closed. Its number
    // counts the matched employees, not the number that was said.
    SnackBar::show(
        this, QStringLiteral("Kaydedildi — %1 kişi işlendi, saha raporu eklendi.").arg(ids.size()));
    PageStack::closeOwn(this);
}
