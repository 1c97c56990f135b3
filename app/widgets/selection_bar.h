#pragma once

#include <QWidget>

class QLabel;
class QPushButton;
class QToolButton;
class SelectionState;

// The title-bar strip of selection mode: "Seçimi bırak", "{n} seçili", "Tümünü seç" and
// "Seçilenleri sil" (off while nothing is selected). Shown only while the mode is on.
class SelectionBar : public QWidget {
    Q_OBJECT
public:
    explicit SelectionBar(SelectionState* state, QWidget* parent = nullptr);

    // The button that turns the mode on ("Toplu işlem için seç"), for the screen's title bar.
    static QToolButton* makeEnterButton(SelectionState* state, QWidget* parent);

signals:
    void selectAllRequested();
    void deleteRequested();

private:
    void sync();

    SelectionState* m_state;
    QLabel* m_count;
    QPushButton* m_delete;
};
