#pragma once

#include <QByteArray>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <optional>

#include "services/picked_file.h"

class BusySpinner;
class QLabel;
class QLineEdit;
class QPushButton;
class QScrollArea;
class UnsavedChangesGuard;

// "Şirket Bilgileri": the firm's name, address, phone, tax number and logo, with a live
// preview of the letterhead. The logo is stored at once on picking and removed at once;
// the texts on "Kaydet", after which the page closes itself.
class CompanyInfoScreen : public QWidget {
    Q_OBJECT
public:
    using ImagePicker = std::function<std::optional<PickedFile>(QWidget* parent)>;

    explicit CompanyInfoScreen(QWidget* parent = nullptr);

    // Replaces the system's image dialog; null restores it.
    static void setImagePickerForTesting(ImagePicker picker);

    bool isLoading() const { return m_loading; }
    bool isChanged() const { return m_changed; }
    bool hasLogo() const { return m_hasLogo; }
    UnsavedChangesGuard* guard() const { return m_guard; }

private:
    void load();
    void save();
    void pickLogo();
    void removeLogo();
    void fieldEdited();
    void refreshLogo();
    void refreshPreview();
    void setSaving(bool saving);
    // The picked file's bytes when there is one, else the stored logo's.
    std::optional<QByteArray> logoImage() const;
    QString previewSubtitle() const;
    QLineEdit* addField(QWidget* page, const QString& objectName, const QString& label,
                        const QString& hint, int maxLength);

    UnsavedChangesGuard* m_guard;
    BusySpinner* m_spinner;
    QScrollArea* m_content;
    QLineEdit* m_name = nullptr;
    QLineEdit* m_address = nullptr;
    QLineEdit* m_phone = nullptr;
    QLineEdit* m_taxId = nullptr;
    QLabel* m_logoView = nullptr;
    QPushButton* m_pickLogo = nullptr;
    QPushButton* m_removeLogo = nullptr;
    QLabel* m_previewLogo = nullptr;
    QLabel* m_previewName = nullptr;
    QLabel* m_previewSubtitle = nullptr;
    QPushButton* m_save = nullptr;

    std::optional<PickedFile> m_pickedLogo;
    std::optional<QByteArray> m_storedLogo;
    bool m_hasLogo = false;
    bool m_loading = true;
    bool m_saving = false;
    bool m_changed = false;
};
