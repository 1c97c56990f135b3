#pragma once

#include <QString>
#include <QWidget>

class PinDots;
class QLabel;
class QPushButton;
class QTimer;

// "Orvanta Kilitli": unlocks with the four-digit PIN on the number pad, or with the biometric
// check when it is switched on and the machine has it. "PIN'i unuttum" opens the recovery on
// the page stack the screen sits in.
class LockScreen : public QWidget {
    Q_OBJECT
public:
    explicit LockScreen(QWidget* parent = nullptr);

    const QString& entered() const { return m_entered; }
    QString message() const;
    bool isBiometricAvailable() const { return m_biometricAvailable; }

signals:
    void unlocked();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void maybeBiometric();
    void onDigit(int digit);
    void onBackspace();
    void openRecovery();
    void setMessage(const QString& text);
    // Shows the wait earned by wrong PINs and refreshes it every second; false when none runs.
    bool showWait();
    void refresh();
    QPushButton* addKey(const QString& name, const QString& text);

    PinDots* m_dots;
    QLabel* m_message;
    QPushButton* m_biometricKey = nullptr;
    QTimer* m_waitTicker;
    QString m_entered;
    bool m_checking = false;
    bool m_biometricAvailable = false;
};
