#pragma once

#include <QByteArray>
#include <QPointer>

#include <functional>
#include <optional>

#include "services/picked_file.h"
#include "widgets/editor_page.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QVBoxLayout;

// "Şirket Bilgileri": the firm's name, address, phone, tax number and logo, with a live
// preview of the letterhead. The logo is stored at once on picking and removed at once;
// the texts on "Kaydet", after which the page closes itself.
class CompanyInfoScreen : public EditorPage {
    Q_OBJECT
public:
    using ImagePicker = std::function<std::optional<PickedFile>(QWidget* parent)>;

    explicit CompanyInfoScreen(QWidget* parent = nullptr);

    // Replaces the system's image dialog; null restores it.
    static void setImagePickerForTesting(ImagePicker picker);

    bool isLoading() const { return m_loading; }
    bool isChanged() const { return m_changed; }
    bool hasLogo() const { return m_hasLogo; }

private:
    void load();
    QCoro::Task<bool> write() override;
    void afterSave() override;
    void pickLogo();
    void removeLogo();
    void fieldEdited();
    void refreshLogo();
    void refreshPreview();
    // The picked file's bytes when there is one, else the stored logo's.
    std::optional<QByteArray> logoImage() const;
    QString previewSubtitle() const;
    QLineEdit* addField(QVBoxLayout* column, const char* name, const QString& label,
                        const QString& hint, int maxLength);

    QLineEdit* m_name = nullptr;
    QLineEdit* m_address = nullptr;
    QLineEdit* m_phone = nullptr;
    QLineEdit* m_taxId = nullptr;
    QLabel* m_logoView = nullptr;
    QPushButton* m_removeLogo = nullptr;
    QLabel* m_previewLogo = nullptr;
    QLabel* m_previewName = nullptr;
    QLabel* m_previewSubtitle = nullptr;

    std::optional<PickedFile> m_pickedLogo;
    std::optional<QByteArray> m_storedLogo;
    bool m_hasLogo = false;
    bool m_loading = true;
    bool m_changed = false;
};
