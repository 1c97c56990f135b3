#pragma once

#include <QWidget>

class LoadingStack;
class QLabel;
class QLineEdit;
class QPushButton;

// "PIN Kurtarma": the recovery code shown when the PIN was set lets the user choose a new PIN.
// Emits done once the new PIN is stored and its new recovery code has been shown; leaving by
// the back button leaves the program locked.
class PinRecoveryScreen : public QWidget {
    Q_OBJECT
public:
    // Where a user without a usable code is sent.
    static inline const QString kSupportMail = QStringLiteral("destek@orvanta.app");

    explicit PinRecoveryScreen(QWidget* parent = nullptr);

    bool isLoaded() const { return m_loaded; }
    bool isCodeVerified() const { return m_codeVerified; }
    QString message() const;

signals:
    void done();

private:
    void load();
    void verifyCode();
    void setNewPin();
    void setMessage(const QString& text);
    QWidget* buildNoCodePage();
    QWidget* buildCodePage();
    QWidget* buildNewPinPage();

    LoadingStack* m_pages;
    QWidget* m_noCodePage;
    QWidget* m_codePage;
    QWidget* m_newPinPage;
    QLineEdit* m_code = nullptr;
    QLineEdit* m_newPin = nullptr;
    QLineEdit* m_newPinAgain = nullptr;
    QLabel* m_codeMessage = nullptr;
    QLabel* m_pinMessage = nullptr;
    QPushButton* m_continue = nullptr;
    bool m_loaded = false;
    bool m_codeVerified = false;
    bool m_checking = false;
};
