#pragma once

#include <QString>
#include <QVariantMap>

// Keeps the program in the notification area: closing the window hides it (and locks the
// program again when the PIN lock is on), the tray icon brings it back and its menu quits.
// Where the desktop has no tray, closing is left to end the program in order, since a hidden
// window without a tray icon could never be shown again.
class TrayService {
public:
    static inline const QString kToolTip = QStringLiteral("Orvanta");
    static inline const QString kShowKey = QStringLiteral("show");
    static inline const QString kQuitKey = QStringLiteral("quit");
    static inline const QString kShowLabel = QStringLiteral("Aç / Göster");
    static inline const QString kQuitLabel = QStringLiteral("Çıkış");

    // The run's one service.
    static TrayService& instance();
    TrayService() = default;

    // Once per run; later calls do nothing. Failures of the host's facilities reach the caller.
    void init();
    bool isInitialised() const { return m_initialised; }
    // Whether the tray icon is in place, so that closing only hides the window.
    bool hasTray() const { return m_hasTray; }
    // The icon file in the data folder beside the program.
    static QString iconPath();
    // The menu in its order, as the tray channel takes it.
    static QVariantList menuItems();

    void onWindowClose();
    void onTrayMenuItemClick(const QString& key);
    void onTrayLeftClick();

private:
    bool m_initialised = false;
    bool m_hasTray = false;
};
