/*
 * Selects the requests to show and puts urgent ones first in a single pass, collecting the others
 * aside and appending them at the end.
 */
#include "engine/servis_talepleri_list.h"

QList<ServisTalepleriList::Card> ServisTalepleriList::build(const QList<ServisTalebi>& requests,
                                                            std::optional<ServisDurumu> filter,
                                                            qint64 nowMs)
{
    QList<Card> cards;
    QList<Card> normal;
    cards.reserve(requests.size());
    for (qsizetype i = 0; i < requests.size(); ++i) {
        const ServisTalebi& talep = requests[i];
        if (filter && talep.durum != *filter) {
            continue;
        }
        // `i` counts in the unfiltered list: normal, urgent, normal gives cards with indexes 1, 0,
        // 2.
        Card card{i, SlaService::evaluate(talep, nowMs)};
        (talep.oncelik == ServisOnceligi::acil ? cards : normal).append(card);
    }
    cards.append(normal);
    return cards;
}
