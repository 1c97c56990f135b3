#pragma once

#include <QStringList>

#include <functional>
#include <optional>

#include <QCoroTask>

#include "services/picked_file.h"
#include "widgets/picker_seam.h"
#include "widgets/shell_page.h"

class QFrame;
class QLabel;

// "Dosya Dönüştürücü": one chosen file to PDF (an image, a UTF-8 text or an office document),
// or one chosen PDF to page images or to text. Results go to the program folder's "araclar"
// and are offered to open or share. One conversion at a time: while it runs both cards are
// faded and ignore taps, and a bar at the bottom says what is going on. Every failure shows as
// "Hata: " and its reason.
class FileConverterScreen : public ShellPage {
    Q_OBJECT
public:
    static const QString kOfficeDownloadUrl;

    explicit FileConverterScreen(QWidget* parent = nullptr);

    bool isBusy() const { return m_busy; }
    QString busyMessage() const;

    // "Dosyayı PDF'e Çevir" and "PDF'i Dönüştür", as their cards start them.
    QCoro::Task<> convertFile();
    QCoro::Task<> convertPdf();

    // The file dialog is asked for one file with one of the extensions (without dots).
    using FileSeam = PickerSeam<PickedFile, const QStringList&>;
    using FilePicker = FileSeam::Picker;
    // A picker in place of the file dialog; an empty one restores the dialog.
    static void setFilePickerForTesting(FilePicker picker);

private:
    QCoro::Task<> convertOffice(PickedFile file);
    // Shows `message` while the started work runs, then offers what it saved or shows why it
    // failed; the page is left idle either way.
    using BusyWork = std::function<QCoro::Task<QStringList>()>;
    QCoro::Task<> runBusy(QString message, BusyWork start);
    void setBusy(const QString& message);
    void showOfficeNeeded();

    QWidget* m_cards;
    QFrame* m_busyBar;
    QLabel* m_busyLabel;
    bool m_busy = false;
};
