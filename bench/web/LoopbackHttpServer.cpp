/*
 * Serves one fixed body over HTTP through libwebsockets. The constructor opens the listener and
 * starts a thread that runs the service loop; serve then sends the headers in one callback and the
 * body in a later one, finding the server object through the context's user pointer.
 */
#include "LoopbackHttpServer.h"

#include <libwebsockets.h>
#include <vector>

namespace {

int serve(lws* wsi, lws_callback_reasons reason, void* user, void* in, size_t length) {
    auto* server = static_cast<const LoopbackHttpServer*>(lws_context_user(lws_get_context(wsi)));
    switch (reason) {
    case LWS_CALLBACK_HTTP: {
        unsigned char headers[LWS_PRE + 512];
        // lws_write needs LWS_PRE writable bytes in front of the data it is given, so both buffers
        // start with that gap.
        unsigned char* start = headers + LWS_PRE;
        unsigned char* p = start;
        if (lws_add_http_common_headers(wsi, HTTP_STATUS_OK, "text/plain", server->body().size(), &p,
                                        headers + sizeof headers) ||
            lws_finalize_write_http_header(wsi, start, &p, headers + sizeof headers)) {
            return 1;
        }
        lws_callback_on_writable(wsi);
        return 0;
    }
    case LWS_CALLBACK_HTTP_WRITEABLE: {
        std::vector<unsigned char> buffer(LWS_PRE + server->body().size());
        std::copy(server->body().begin(), server->body().end(), buffer.begin() + LWS_PRE);
        if (lws_write(wsi, buffer.data() + LWS_PRE, server->body().size(), LWS_WRITE_HTTP_FINAL) < 0) return -1;
        // Nonzero here means the connection must close, which -1 asks for; 0 keeps it for the next
        // request.
        return lws_http_transaction_completed(wsi) ? -1 : 0;
    }
    default:
        return lws_callback_http_dummy(wsi, reason, user, in, length);
    }
}

const lws_protocols serverProtocols[] = {
    {"http", serve, 0, 0, 0, nullptr, 0},
    {nullptr, nullptr, 0, 0, 0, nullptr, 0},
};

} // namespace

LoopbackHttpServer::LoopbackHttpServer(std::string body) : body_(std::move(body)) {
    lws_set_log_level(LLL_ERR, nullptr);
    lws_context_creation_info info{};
    info.port = 0;
    info.iface = "127.0.0.1";
    info.protocols = serverProtocols;
    info.user = this;
    info.gid = -1;
    info.uid = -1;
    // With this option the context opens no listener itself; lws_create_vhost does, and port 0
    // lets the system choose the port read back below.
    info.options = LWS_SERVER_OPTION_EXPLICIT_VHOSTS;
    context_ = lws_create_context(&info);
    if (!context_) return;
    lws_vhost* vhost = lws_create_vhost(context_, &info);
    if (!vhost) return;
    port_ = lws_get_vhost_listen_port(vhost);
    thread_ = std::thread([this] {
        while (!stopping_) lws_service(context_, 0);
    });
}

LoopbackHttpServer::~LoopbackHttpServer() {
    // Set before the wake-up, so the loop sees it when lws_service returns; the context outlives
    // the thread using it.
    stopping_ = true;
    if (context_) {
        lws_cancel_service(context_);
        if (thread_.joinable()) thread_.join();
        lws_context_destroy(context_);
    }
}
