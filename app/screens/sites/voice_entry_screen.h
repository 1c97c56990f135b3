#pragma once

#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

#include <QCoroTask>

#include "engine/voice_entry_parser.h"
#include "models/employee.h"
#include "widgets/shell_page.h"

class AppState;
class BusySpinner;
class FlowLayout;
class QAbstractButton;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QStackedWidget;
class QToolButton;
class QVBoxLayout;

// "Sesle Gün Sonu Girişi": the day told in one sentence, spoken or typed, becomes a proposal
// (site, weather, crew, head count) that the user corrects and saves as a full attendance day
// for every chosen worker and a site report of the day.
class VoiceEntryScreen : public ShellPage {
    Q_OBJECT
public:
    enum class Phase { listening, reviewing };
    // Ticks the crew from the workers, starting from the chosen ids; none when dismissed.
    using CrewPicker = std::function<std::optional<QSet<qint64>>(const QList<Employee>& workers,
                                                                 const QSet<qint64>& chosen)>;

    explicit VoiceEntryScreen(AppState& state, QWidget* parent = nullptr);
    ~VoiceEntryScreen() override;

    void setCrewPicker(CrewPicker picker) { m_crewPicker = std::move(picker); }

    Phase phase() const { return m_phase; }
    bool isInitialising() const { return m_initialising; }
    bool isSpeechAvailable() const { return m_speechAvailable; }
    bool isListening() const { return m_listening; }
    const QString& transcript() const { return m_transcript; }
    // The red line of the listening view; empty when there is none.
    const QString& infoText() const { return m_info; }
    // The chosen crew in the order of the person list.
    QList<Employee> chosenCrew() const;
    const QString& weather() const { return m_weather; }
    bool isSaving() const { return m_saving; }

    void toggleListen();
    // Parses the sentence and shows the review; a blank one changes nothing.
    void proceedToReview(const QString& text);
    void backToListening();
    void pickCrew();
    void chooseWeather(const QString& label);
    QCoro::Task<> save();

private:
    // The recent site names, then the recogniser.
    QCoro::Task<> start();
    void initSpeech();
    QCoro::Task<> loadSiteNames();
    // A new scrolling page of the phases; its column.
    QVBoxLayout* addPhasePage();
    void buildListening(QVBoxLayout* column);
    void buildReview(QVBoxLayout* column);
    void showListening();
    void showReview();
    void setInfo(const QString& text);

    AppState& m_state;
    CrewPicker m_crewPicker;
    // Why no crew could be matched when the persons could not be read; hidden otherwise.
    QLabel* m_crewUnread = nullptr;
    Phase m_phase = Phase::listening;
    bool m_initialising = true;
    bool m_speechAvailable = false;
    bool m_listening = false;
    bool m_saving = false;
    QString m_transcript;
    QString m_info;
    std::optional<VoiceEntryDraft> m_parsed;
    QString m_weather;
    QSet<qint64> m_chosen;
    QStringList m_siteNames;

    QStackedWidget* m_phases;
    BusySpinner* m_spinner;
    QToolButton* m_mic;
    QLabel* m_micCaption;
    QLabel* m_infoLabel;
    QLabel* m_transcriptBox;
    QPushButton* m_continue;
    QToolButton* m_typeToggle;
    QWidget* m_typeSection;
    QPlainTextEdit* m_typed;

    QLabel* m_countLine;
    QWidget* m_crewChips;
    FlowLayout* m_crewLayout;
    QLineEdit* m_name;
    QWidget* m_siteChips;
    QList<QAbstractButton*> m_weatherChips;
    QPlainTextEdit* m_work;
    QPushButton* m_save;
};
