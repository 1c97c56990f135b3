#pragma once

#include <QWidget>

#include "models/servis_talebi.h"

// The four steps of a request, "Bekliyor" to "Tamamlandı": passed ones ticked, the current
// one bold, later ones grey. Empty for a cancelled request.
class ServisDurumTimeline : public QWidget {
    Q_OBJECT
public:
    explicit ServisDurumTimeline(ServisDurumu durum, QWidget* parent = nullptr);

    // 0 to 3; -1 for a cancelled request. A request finished in the field stands at step 2.
    static int currentIndex(ServisDurumu durum);
    int currentIndex() const { return currentIndex(m_durum); }
    // The words under step 0 to 3.
    static QString stepLabel(int step);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    ServisDurumu m_durum;
};
