/*
 * Builds log lines and converts them to and from stored rows, both directions going through one
 * field table.
 */
#include "models/activity.h"

#include "utils/clock.h"

// Without a given time the line is stamped with the current one. The actor comes before the detail
// here, unlike in the member order; both are strings, so swapped arguments still compile.
Activity::Activity(QString action_, QString actor_, QString detail_, std::optional<qint64> ts_)
    : ts(ts_ ? *ts_ : Clock::nowMs()),
      action(std::move(action_)),
      detail(std::move(detail_)),
      actor(std::move(actor_))
{}

const RecordFields<Activity>& Activity::fields()
{
    using F = RecordFields<Activity>;
    static const F table(QStringLiteral("activity_log"),
                         {
                             F::id(),
                             F::timeStamp("ts", &Activity::ts),
                             F::text("action", &Activity::action),
                             F::text("detail", &Activity::detail),
                             F::text("actor", &Activity::actor, kOwnerActor),
                         });
    return table;
}

Activity Activity::fromMap(const MapReader& map)
{
    return fields().read(map);
}

RecordMap Activity::toMap() const
{
    return fields().write(*this);
}
