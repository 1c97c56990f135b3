#pragma once

#include <QFrame>

#include "services/update_info.h"

// The box at the top of the settings list while a newer version is known: "Yeni sürüm: v…"
// with the notes under it and "İndir", which opens the download page in the browser.
class UpdateBanner : public QFrame {
    Q_OBJECT
public:
    explicit UpdateBanner(const UpdateInfo& update, QWidget* parent = nullptr);
};
