#include "models/activity.h"

#include "utils/clock.h"

Activity::Activity(QString action_, QString actor_, QString detail_, std::optional<qint64> ts_)
    : ts(ts_ ? *ts_ : Clock::nowMs()),
      action(std::move(action_)),
      detail(std::move(detail_)),
      actor(std::move(actor_))
{}

Activity Activity::fromMap(const MapReader& map)
{
    Activity a;
    a.id = map.optInt("id");
    a.ts = map.integer("ts");
    a.action = map.text("action");
    a.detail = map.text("detail");
    a.actor = map.text("actor", kOwnerActor);
    return a;
}

RecordMap Activity::toMap() const
{
    RecordMap m;
    m.putInt(QStringLiteral("id"), id);
    m.putInt(QStringLiteral("ts"), ts);
    m.putText(QStringLiteral("action"), action);
    m.putText(QStringLiteral("detail"), detail);
    m.putText(QStringLiteral("actor"), actor);
    return m;
}
