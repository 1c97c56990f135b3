#pragma once

#include "server/server_reply.h"

class ServerRequest;

// /site-reports: every report and each report's photos. The router's module gate has already
// let the account in, and every report is visible to it.
class SiteReportRoutes {
public:
    static ServerReply handle(const ServerRequest& request);
};
