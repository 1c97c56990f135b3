#pragma once

#include <QDialog>

// "Damgalı kopya hazır" with "Aç" and "Paylaş"; each closes the sheet with its choice. The close
// button, Esc and a click beside it close it choosing nothing (SheetExits).
class StampedCopySheet : public QDialog {
    Q_OBJECT
public:
    enum class Choice { none, open, share };

    explicit StampedCopySheet(QWidget* parent = nullptr);

    Choice choice() const { return m_choice; }

private:
    Choice m_choice = Choice::none;
};
