#pragma once

#include <QString>

#include <optional>

class ServisTalebi;

// How far an open request has used its response time.
enum class SlaLevel { yesil, sari, kirmizi };

// One evaluation: the time open (microseconds, negative when the clock was set back) and its
// level.
struct SlaStatus {
    qint64 elapsedUs = 0;
    SlaLevel level = SlaLevel::yesil;

    // "26s 5dk", "45dk": hours keep counting past a day.
    QString label() const;
    // "SLA İHLALİ — 2s 0dk geçti" once the target is reached, else "Açık kaldığı süre: …".
    QString sentence() const;
};

// The response target of an open service request, measured from its creation: 2 hours for an
// urgent one, 24 for a normal one. Nothing is stored; each display evaluates it anew.
class SlaService {
public:
    static constexpr qint64 kUrgentTargetSecs = 2 * 3600;
    static constexpr qint64 kNormalTargetSecs = 24 * 3600;
    static constexpr double kWarnRatio = 0.75;

    // None for a request that no longer waits on the firm (completed, cancelled or finished in
    // the field).
    static std::optional<SlaStatus> evaluate(const ServisTalebi& talep);
    static std::optional<SlaStatus> evaluate(const ServisTalebi& talep, qint64 nowMs);
};
