#pragma once

#include <QJsonObject>
#include <QObject>
#include <QPointer>

#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <utility>

class DayRow;
class DraftSaver;
class QWidget;
class QLineEdit;
class QTextEdit;
class QPlainTextEdit;
class QComboBox;
class QAbstractButton;
class QDateTimeEdit;

// What an editor of a record needs around its form: the changed flag for the unsaved-changes
// guard and, for a new record, a draft under a fixed key saved 600 ms after the last change,
// restored on opening with the banner "Yarım kalan taslaktan geri yüklendi" and "Temizle".
// The fields are read at each change, so a save still waiting when the editor goes is written
// from that reading, whichever of the editor and its fields is destroyed first.
// The form is reached through callbacks, not signals: `collect` returns a value, and a restore
// or "Temizle" must never pass with nobody connected to fill or empty the form.
class DraftEditor : public QObject {
    Q_OBJECT
public:
    using Collect = std::function<QJsonObject()>;
    using Apply = std::function<void(const QJsonObject&)>;
    using Reset = std::function<void()>;

    // `isNew` false: an editor of a stored record, which keeps no draft.
    DraftEditor(const QString& key, bool isNew, Collect collect, Apply apply, Reset reset,
                QObject* parent = nullptr);
    ~DraftEditor() override;

    // On opening: applies a stored draft of a new record; true when one was applied.
    bool restore();
    bool wasRestored() const { return m_restored; }

    // A text field edited by the user: the editor is changed, and the draft saved later.
    void changed();
    // A choice (drop-down, switch, date) changed: only the draft follows it.
    void optionChanged();
    bool isDirty() const { return m_dirty; }

    // Follow the user's edits of these fields; text fields through changed(), the others
    // through optionChanged().
    void watch(QLineEdit* field);
    void watch(QTextEdit* field);
    void watch(QPlainTextEdit* field);
    void watch(QComboBox* field);
    void watch(QAbstractButton* field);
    void watch(QDateTimeEdit* field);

    // The record was stored: the draft and its pending save go, and no draft is kept from now
    // on; the page may close unasked.
    void recordSaved();
    // "Temizle": the form back to its new-record state, the draft removed.
    void discardDraft();

    // The banner shown after a restore; hidden otherwise and after "Temizle".
    QWidget* createBanner(QWidget* parent);

    // A draft member for an optional id or moment: the number, or null when there is none.
    static QJsonValue jsonOf(const std::optional<qint64>& value);
    // A draft member that holds a number; none when it is missing, null or of another kind.
    static std::optional<qint64> integerOf(const QJsonObject& draft, const QString& key);
    // Each day row set to the moment the draft holds under its key; a row whose key holds none
    // keeps its day.
    static void applyDays(const QJsonObject& draft,
                          std::initializer_list<std::pair<const char*, DayRow*>> rows);

signals:
    void dirtyChanged(bool dirty);
    void restoredChanged(bool restored);

private:
    void setDirty(bool dirty);
    void draftChanged();

    QString m_key;
    bool m_isNew;
    Collect m_collect;
    Apply m_apply;
    Reset m_reset;
    QJsonObject m_latest;
    std::unique_ptr<DraftSaver> m_saver;
    bool m_dirty = false;
    bool m_restored = false;
    bool m_applying = false;
};
