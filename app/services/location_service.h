#pragma once

#include <QString>

#include <memory>

#include <QCoroTask>

// The machine's position, behind one seam so that tests can place it. Screens never see a
// channel's name.
class LocationService {
public:
    enum class Permission { denied, deniedForever, whileInUse, always };
    struct Position {
        double latitude = 0;
        double longitude = 0;
    };

    virtual ~LocationService() = default;

    virtual Permission checkPermission() = 0;
    virtual Permission requestPermission() = 0;
    // Whether the device's location service is switched on.
    virtual bool isServiceEnabled() = 0;
    // The current position at high accuracy; throws AppError when it cannot be read.
    virtual QCoro::Task<Position> currentPosition() = 0;

    static bool isGranted(Permission permission)
    {
        return permission == Permission::whileInUse || permission == Permission::always;
    }

    // The current service; the host's location channel unless one was installed.
    static LocationService& instance();
    // Installs a service; null puts back the host's channel.
    static void setInstance(std::unique_ptr<LocationService> service);
};

// The position behind the host's "location" channel. A host without that channel has its
// service switched off.
class ChannelLocationService : public LocationService {
public:
    Permission checkPermission() override;
    Permission requestPermission() override;
    bool isServiceEnabled() override;
    QCoro::Task<Position> currentPosition() override;

    // The channel's permission word ("whileInUse", "deniedForever", …); an unknown one is denied.
    static Permission permissionOf(const QString& word);
};
