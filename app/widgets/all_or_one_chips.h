#pragma once

#include <QList>
#include <QString>

#include <functional>
#include <optional>
#include <type_traits>
#include <utility>

#include "widgets/list_screen_frame.h"

// The chips over a list that shows every record or those of one kind: "Tümü", named
// `namePrefix` + "all", then a chip per kind under `label(kind)`, named `namePrefix` and the
// kind's number. The chip of `*shown` (of "Tümü" when none) shows chosen; a click tells
// `choose` the kind, none for "Tümü".
template <typename Kind, typename Label>
void addAllOrOneChips(ListScreenFrame* frame, const QString& namePrefix,
                      const std::type_identity_t<QList<Kind>>& kinds, Label label,
                      const std::optional<Kind>* shown,
                      std::type_identity_t<std::function<void(std::optional<Kind>)>> choose)
{
    // No kind has a negative number.
    constexpr int kAll = -1;
    QList<ListScreenFrame::Chip> chips{
        {kAll, QStringLiteral("Tümü"), namePrefix + QStringLiteral("all")}};
    for (const Kind kind : kinds) {
        const int key = static_cast<int>(kind);
        chips.append({key, label(kind), namePrefix + QString::number(key)});
    }
    frame->addChips(chips, [shown] { return *shown ? static_cast<int>(**shown) : kAll; });
    QObject::connect(
        frame, &ListScreenFrame::chipChosen, frame, [choose = std::move(choose)](int key) {
            choose(key == kAll ? std::nullopt : std::optional<Kind>(static_cast<Kind>(key)));
        });
}
