#pragma once

#include <optional>

#include <QFrame>

class BusySpinner;
class QCheckBox;
class QLabel;

// One row of a settings list: an icon, a title with an optional second line, and at its end a
// chevron, a switch, a busy spinner or nothing. A click anywhere on the row emits clicked();
// a switch row reports the switch's new position through toggled() and leaves showing the
// stored value to its owner.
class SettingsRow : public QFrame {
    Q_OBJECT
public:
    enum class Trailing { None, Chevron, Switch };

    SettingsRow(const QString& icon, const QString& title, const QString& subtitle,
                Trailing trailing, QWidget* parent = nullptr);

    QString title() const;
    QString subtitle() const;
    void setSubtitle(const QString& subtitle);
    // The switch's shown position, set without emitting toggled().
    void setChecked(bool checked);
    bool isChecked() const;
    QCheckBox* switchBox() const { return m_switch; }
    // Shows or hides the row; a row never hidden is left alone, so that a page not shown yet is
    // not polished and laid out ahead of its first paint.
    void setShown(bool shown);
    // A small spinner at the row's end while work for the row runs.
    void setSpinning(bool spinning);
    // The look of a card in a list of cards: the icon in a round badge of the primary
    // container colour, the row on the card colour.
    void setCardLook(bool card);

signals:
    void clicked();
    void toggled(bool on);

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    // The colours the row's parts were last given.
    struct Look {
        QRgb text = 0;
        QRgb muted = 0;
        QRgb badge = 0;
        QRgb badgeBackground = 0;
        QRgb cardBackground = 0;
        bool card = false;
        bool operator==(const Look&) const = default;
    };

    void refreshLook();

    QLabel* m_icon;
    QLabel* m_title;
    QLabel* m_subtitle;
    QCheckBox* m_switch = nullptr;
    QLabel* m_chevron = nullptr;
    BusySpinner* m_spinner;
    QString m_iconName;
    bool m_card = false;
    std::optional<Look> m_look;
};
