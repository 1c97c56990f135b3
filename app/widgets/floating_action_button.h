#pragma once

#include <QColor>
#include <QMargins>
#include <QPushButton>

class BusySpinner;

// The extended floating action button in the theme's cut-corner outline: an icon and a label,
// its width fitted to the label.
class FloatingActionButton : public QPushButton {
    Q_OBJECT
public:
    static constexpr int kHeight = 56;

    FloatingActionButton(const QString& iconName, const QString& text, QWidget* parent);

    // A new label, the width fitted again.
    void setLabel(const QString& text);
    // Its own fill and ink in place of the theme's primary container colours.
    void setColors(const QColor& fill, const QColor& ink);

    // Keeps the button `right` and `bottom` pixels in from its parent's lower right corner, above
    // the parent's other children, as the parent is resized.
    void followCorner(int right = 16, int bottom = 16);
    // Moves it to that corner now and raises it, as after the parent made a child that would
    // cover it.
    void placeInCorner();
    // What a list under the button keeps free below its last row (RecordListView::setBottomRoom)
    // so that the button covers none of its rows: its height and its distance from the bottom
    // twice, a gap above it as below.
    int roomUnder() const { return kHeight + 2 * m_corner.bottom(); }

    // While `saving`: the label `savingText`, a small spinner over the icon and no clicks; after
    // it, the label it had before. A button that follows its corner keeps to it.
    void showSaving(bool saving, const QString& savingText = QStringLiteral("Kaydediliyor..."));
    bool isSaving() const { return m_saving; }

    bool eventFilter(QObject* watched, QEvent* event) override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_iconName;
    QColor m_fill;
    QColor m_ink;
    QMargins m_corner;
    bool m_follows = false;
    bool m_saving = false;
    QString m_idleText;
    BusySpinner* m_savingSpinner = nullptr;
};
