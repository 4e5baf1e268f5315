#include "network/HttpTransfer.h"

#include "files/RegularFile.h"
#include "network/HttpClient.h"
#include "network/HttpContentDecoder.h"
#include "network/HttpContentRange.h"
#include "network/TlsTrust.h"
#include "network/UrlHost.h"

#include "Ipv4Resolver.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <fcntl.h>
#include <initializer_list>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace cocos2d {
namespace network {

namespace {

bool startsStatusLine(const char* data, size_t size) {
    return size >= 5 && std::char_traits<char>::compare(data, "HTTP/", 5) == 0;
}

bool isBlankHeaderLine(const char* data, size_t size) {
    return (size == 2 && data[0] == '\r' && data[1] == '\n') || (size == 1 && data[0] == '\n');
}

// Whether a header line "Name: value" has that name (in any case).
bool headerLineNamed(const char* data, size_t size, const std::string& name) {
    return size > name.size() && data[name.size()] == ':' && strncasecmp(data, name.c_str(), name.size()) == 0;
}

// The value of a header line of that name without the blanks around it;
// empty for a line of another name.
std::string headerLineValue(const char* data, size_t size, const std::string& name) {
    if (!headerLineNamed(data, size, name)) return "";
    const char* begin = data + name.size() + 1;
    const char* end = data + size;
    while (begin < end && std::isspace(static_cast<unsigned char>(*begin))) ++begin;
    while (end > begin && std::isspace(static_cast<unsigned char>(end[-1]))) --end;
    return std::string(begin, end);
}

// Whether a header line "Name: value" has one of the names.
bool headerLineNamedOneOf(const std::string& line, std::initializer_list<const char*> names) {
    return std::any_of(names.begin(), names.end(),
                       [&line](const char* name) { return headerLineNamed(line.data(), line.size(), name); });
}

// Header lines a script may set that do not follow a redirect to another origin.
bool isCredentialHeaderLine(const std::string& line) {
    return headerLineNamedOneOf(line, {"Authorization", "Cookie"});
}

// Header lines that describe the request's body: they go when the body goes.
bool isBodyHeaderLine(const std::string& line) {
    return headerLineNamedOneOf(line, {"Content-Type", "Content-Language", "Content-Encoding", "Content-Location"});
}

size_t bodyLimitOf(const HttpExchangeRequest& request) {
    return request.maxResponseBytes ? request.maxResponseBytes : HttpClient::maxResponseBytes;
}

bool isFollowedRedirect(long code) {
    return code == 301 || code == 302 || code == 303 || code == 307 || code == 308;
}

// Whether a redirect makes the method a GET without a body, as browsers do.
bool redirectBecomesGet(long code, const std::string& method) {
    if (code == 303) return method != "GET" && method != "HEAD";
    return (code == 301 || code == 302) && method == "POST";
}

// Scheme, host and port of a URL's parts (the scheme's port when it names
// none), lower-cased.
std::string originOf(CURLU* parts) {
    std::string origin;
    for (CURLUPart part : {CURLUPART_SCHEME, CURLUPART_HOST, CURLUPART_PORT}) {
        char* value = nullptr;
        if (curl_url_get(parts, part, &value, CURLU_DEFAULT_PORT) != CURLUE_OK) continue;
        origin += value;
        origin += '|';
        curl_free(value);
    }
    std::transform(origin.begin(), origin.end(), origin.begin(), [](unsigned char c) { return std::tolower(c); });
    return origin;
}

// The same of a URL; empty when it cannot be read.
std::string originOf(const std::string& url) {
    CURLU* parts = curl_url();
    const std::string origin = curl_url_set(parts, CURLUPART_URL, url.c_str(), 0) == CURLUE_OK ? originOf(parts) : "";
    curl_url_cleanup(parts);
    return origin;
}

// The response file, continued (`append`) or started again: only a regular
// file, never through a link, never waiting on a FIFO.
std::FILE* openResponseFile(const std::string& path, bool append) {
    return openRegularStream(path, O_WRONLY | O_CREAT | (append ? O_APPEND : O_TRUNC), append ? "ab" : "wb");
}

} // namespace

HttpTransfer::HttpTransfer(HttpExchangeRequest request, const void* key, Finished finished)
    : request_(std::move(request)), key_(key), finished_(std::move(finished)) {}

HttpTransfer::~HttpTransfer() {
    closeFile();
    if (easy_) curl_easy_cleanup(easy_);
    if (headers_) curl_slist_free_all(headers_);
    if (resolve_) curl_slist_free_all(resolve_);
    if (target_) curl_url_cleanup(target_);
}

void HttpTransfer::prepare(const Timeouts& timeouts) {
    timeouts_ = timeouts;
    started_ = std::chrono::steady_clock::now();
    method_ = request_.method;
    origin_ = originOf(request_.url);
    startExchange(request_.url);
}

// A redirect to follow starts again with its handle as followRedirect set it.
CURL* HttpTransfer::start() {
    if (easy_) return easy_;
    easy_ = curl_easy_init();
    curl_easy_setopt(easy_, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy_, CURLOPT_NOSIGNAL, 1L);
    // gzip and deflate are asked for, as a browser does, and decoded here;
    // the body limits count the decoded bytes.
    curl_easy_setopt(easy_, CURLOPT_ACCEPT_ENCODING, "gzip, deflate");
    curl_easy_setopt(easy_, CURLOPT_HTTP_CONTENT_DECODING, 0L);
    curl_easy_setopt(easy_, CURLOPT_CONNECTTIMEOUT, timeouts_.connectSeconds);
    curl_easy_setopt(easy_, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(easy_, CURLOPT_LOW_SPEED_TIME, timeouts_.readSeconds);
    curl_easy_setopt(easy_, CURLOPT_ERRORBUFFER, error_);
    curl_easy_setopt(easy_, CURLOPT_WRITEFUNCTION, onBody);
    curl_easy_setopt(easy_, CURLOPT_WRITEDATA, this);
    curl_easy_setopt(easy_, CURLOPT_HEADERFUNCTION, onHeader);
    curl_easy_setopt(easy_, CURLOPT_HEADERDATA, this);
    curl_easy_setopt(easy_, CURLOPT_PRIVATE, this);
    // Every connection takes the store of authorities the engine loaded once,
    // with the checks set on it (see onTlsContext): curl loads none, and
    // keeps no store of its own from an earlier connection in its place.
    curl_easy_setopt(easy_, CURLOPT_CAINFO, nullptr);
    curl_easy_setopt(easy_, CURLOPT_CAPATH, nullptr);
    curl_easy_setopt(easy_, CURLOPT_CA_CACHE_TIMEOUT, 0L);
    curl_easy_setopt(easy_, CURLOPT_SSL_CTX_FUNCTION, onTlsContext);
    setMethod(request_.sendsBody);
    setHeaders(true);
    applyExchange();
    return easy_;
}

// The exchange of a redirect to follow ended at its headers: its body, if
// it had one, was never read.
bool HttpTransfer::followRedirect() {
    if (redirectTarget_.empty()) return false;
    if (redirects_ == HttpClient::maxRedirects) {
        fail("too many redirects");
        return false;
    }
    ++redirects_;
    const std::string next = std::move(redirectTarget_);
    redirectTarget_.clear();
    const long code = responseCode();
    if (redirectBecomesGet(code, method_)) {
        method_ = "GET";
        setMethod(false);
        bodyDropped_ = true;
    }
    const std::string nextOrigin = originOf(next);
    setHeaders(!nextOrigin.empty() && nextOrigin == origin_);
    outcome_.header.clear();
    outcome_.body.clear();
    bodyBytes_ = 0;
    headerEnded_ = false;
    contentEncoding_.clear();
    location_.clear();
    decoder_.reset();
    startExchange(next);
    return true;
}

// A 200 whose body has no bytes makes its response file all the same: an
// empty body is a whole, empty file (as curl -o makes it). Other answers
// without a body (a 204, say) leave the file as it was.
void HttpTransfer::finish(CURLcode result) {
    if (method_ != "HEAD" && failure(result).empty() && responseCode() == 200) bodyFile();
    closeFile();
    const std::string why = failure(result);
    if (!why.empty()) {
        failResponse(why);
        return;
    }
    const long code = responseCode();
    outcome_.succeed = true;
    outcome_.code = code;
}

void HttpTransfer::finishEarly(const std::string& why) {
    closeFile();
    failResponse(why);
}

void HttpTransfer::deliver() {
    Finished finished = std::move(finished_);
    finished_ = nullptr;
    if (finished) finished(std::move(outcome_));
}

// https:// connections trust what the engine's own TLS connections trust,
// through the store of authorities they share.
CURLcode HttpTransfer::onTlsContext(CURL*, void* context, void*) {
    return trustEngineAuthorities(static_cast<SSL_CTX*>(context)) ? CURLE_OK : CURLE_SSL_CACERT_BADFILE;
}

size_t HttpTransfer::onBody(char* data, size_t size, size_t count, void* user) {
    const size_t bytes = size * count;
    return static_cast<HttpTransfer*>(user)->takeBody(data, bytes) ? bytes : 0;
}

// A status line starts the header block of a new response (an interim
// answer came first): only the final block is kept. The block ends with a
// blank line; a connection closed before it cut the response off.
size_t HttpTransfer::onHeader(char* data, size_t size, size_t count, void* user) {
    const size_t bytes = size * count;
    return static_cast<HttpTransfer*>(user)->takeHeaderLine(data, bytes) ? bytes : 0;
}

bool HttpTransfer::takeHeaderLine(const char* data, size_t size) {
    std::vector<char>& header = outcome_.header;
    if (startsStatusLine(data, size)) {
        header.clear();
        headerEnded_ = false;
        contentEncoding_.clear();
        contentLength_.clear();
        location_.clear();
    }
    if (header.size() + size > HttpClient::maxHeaderBytes) {
        fail("response too large");
        return false;
    }
    header.insert(header.end(), data, data + size);
    const std::string coding = headerLineValue(data, size, "Content-Encoding");
    if (!coding.empty()) contentEncoding_ += (contentEncoding_.empty() ? "" : ",") + coding;
    contentLength_.takeHeaderLine(data, size);
    if (location_.empty()) location_ = headerLineValue(data, size, "Location");
    if (!isBlankHeaderLine(data, size)) return true;
    headerEnded_ = true;
    return headersEnded();
}

// At the end of an answer's headers: an interim (1xx) answer ends at its
// blank line, its fields framing nothing (RFC 9112 6.3), and the final
// answer follows. A redirect to follow ends its exchange here, its body
// unread (however long it is said to be, or never ending; one without a
// body ends as it is, keeping its connection). A final answer fails here,
// its body unread, when it is a redirect that cannot be followed, when its
// Content-Length cannot frame a body, when it announces a longer body than
// the request may hold, or when the request's headersArrived refuses it.
bool HttpTransfer::headersEnded() {
    const long code = responseCode();
    if (code >= 100 && code <= 199) return true;
    if (contentLength_.malformed()) {
        fail("malformed Content-Length");
        return false;
    }
    curl_off_t announced = -1;
    curl_easy_getinfo(easy_, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &announced);
    const bool bodyFollows = method_ != "HEAD" && announced != 0;
    if (!location_.empty() && isFollowedRedirect(code)) {
        redirectTarget_ = targetOf(location_);
        if (!redirectTarget_.empty()) return !bodyFollows;
        fail("redirect that cannot be followed");
        return false;
    }
    const int64_t kept = keptFileBytes(code);
    if (kept < 0) {
        fail(misplacedPartFailure);
        return false;
    }
    if (bodyFollows && announced >= 0 &&
        static_cast<uint64_t>(announced) + static_cast<uint64_t>(kept) > bodyLimitOf(request_)) {
        fail("response too large");
        return false;
    }
    const std::string refused = request_.headersArrived ? request_.headersArrived(code, outcome_.header) : "";
    if (refused.empty()) return true;
    fail(refused);
    return false;
}

// The http:// or https:// URL a Location value names, read against the URL
// of the answer as curl -L reads it (spaces allowed): against that URL as
// it was given, whose host is read anew with the target; empty when it
// cannot be read or names another scheme.
std::string HttpTransfer::targetOf(const std::string& location) const {
    CURLU* parts = curl_url();
    char* scheme = nullptr;
    char* target = nullptr;
    if (curl_url_set(parts, CURLUPART_URL, exchangeUrl_.c_str(), CURLU_GUESS_SCHEME) == CURLUE_OK &&
        curl_url_set(parts, CURLUPART_URL, location.c_str(), CURLU_ALLOW_SPACE) == CURLUE_OK &&
        curl_url_get(parts, CURLUPART_SCHEME, &scheme, 0) == CURLUE_OK &&
        (strcasecmp(scheme, "http") == 0 || strcasecmp(scheme, "https") == 0)) {
        curl_url_get(parts, CURLUPART_URL, &target, 0);
    }
    const std::string resolved = target ? target : "";
    curl_free(scheme);
    curl_free(target);
    curl_url_cleanup(parts);
    return resolved;
}

// Only the final answer's body is decoded and kept.
bool HttpTransfer::takeBody(const char* data, size_t size) {
    if (!decoder_) decoder_ = std::make_unique<HttpContentDecoder>(contentEncoding_);
    if (!decoder_->supported()) {
        fail("unsupported content encoding: " + contentEncoding_);
        return false;
    }
    if (decoder_->decode(data, size, [this](const char* piece, size_t length) { return keepDecoded(piece, length); })) {
        return true;
    }
    if (decoder_->corrupt()) fail("corrupt " + contentEncoding_ + " body");
    return false;
}

// A body in memory never passes the client's own cap, whatever the request allows.
bool HttpTransfer::keepDecoded(const char* data, size_t size) {
    std::FILE* file = bodyFile();
    if (!failure_.empty()) return false;
    const size_t limit = file ? bodyLimitOf(request_) : std::min(bodyLimitOf(request_), HttpClient::maxResponseBytes);
    if (bodyBytes_ + size > limit) {
        fail("response too large");
        return false;
    }
    bodyBytes_ += size;
    if (file) {
        if (std::fwrite(data, 1, size, file) == size) return true;
        fail("cannot write the response file");
        return false;
    }
    std::vector<char>& body = outcome_.body;
    body.insert(body.end(), data, data + size);
    return true;
}

// The bytes of the response file that a 206 answer's body continues (its
// body counts them against the limit): a part goes where its Content-Range
// places it, after the whole file or over it from its start; -1 for a part
// placed anywhere else, which cannot be joined (RFC 9110 14.4).
int64_t HttpTransfer::keptFileBytes(long code) const {
    const std::string& path = request_.responseFile;
    if (code != 206 || path.empty()) return 0;
    struct stat info {};
    const int64_t size = lstat(path.c_str(), &info) == 0 ? static_cast<int64_t>(info.st_size) : 0;
    const int64_t start = partialRange(outcome_.header.data(), outcome_.header.size()).first;
    return start == size || start == 0 ? start : -1;
}

// The body's file for a 2xx answer of a request that asked for one: a 206
// continues it where its range starts, a 200 starts it again. Null when the
// body stays in memory.
std::FILE* HttpTransfer::bodyFile() {
    const std::string& path = request_.responseFile;
    if (path.empty() || !failure_.empty()) return nullptr;
    if (file_) return file_;
    const long code = responseCode();
    if (code < 200 || code > 299) return nullptr;
    const int64_t kept = keptFileBytes(code);
    bodyBytes_ = static_cast<size_t>(kept);
    file_ = openResponseFile(path, kept > 0);
    if (!file_) fail("cannot write the response file");
    return file_;
}

long HttpTransfer::responseCode() const {
    long code = 0;
    curl_easy_getinfo(easy_, CURLINFO_RESPONSE_CODE, &code);
    return code;
}

// Why the transfer did not complete, or empty when it did.
std::string HttpTransfer::failure(CURLcode result) const {
    if (!failure_.empty()) return failure_;
    if (result == CURLE_FILESIZE_EXCEEDED) return "response too large";
    if (result != CURLE_OK) return error_[0] ? error_ : curl_easy_strerror(result);
    if (!headerEnded_) return "response cut off in its headers";
    if (decoder_ && !decoder_->complete()) return "response cut off in its body";
    return "";
}

// HEAD reads no body; GET, and POST with a body, are curl's own methods;
// any other goes out by its name, with the request's body when it has one.
void HttpTransfer::setMethod(bool withBody) {
    if (method_ == "HEAD") {
        curl_easy_setopt(easy_, CURLOPT_NOBODY, 1L);
        return;
    }
    if (withBody) {
        const std::vector<char>& body = request_.body;
        curl_easy_setopt(easy_, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body.size()));
        curl_easy_setopt(easy_, CURLOPT_POSTFIELDS, body.empty() ? "" : body.data());
    } else {
        curl_easy_setopt(easy_, CURLOPT_HTTPGET, 1L);
    }
    const bool curlsOwn = method_ == "GET" || (method_ == "POST" && withBody);
    curl_easy_setopt(easy_, CURLOPT_CUSTOMREQUEST, curlsOwn ? static_cast<const char*>(nullptr) : method_.c_str());
}

// The request's header lines, credentials only for its own origin and those
// of the body only while it goes with the request; no
// "Expect: 100-continue" round trip before a large body.
void HttpTransfer::setHeaders(bool withCredentials) {
    curl_slist* lines = curl_slist_append(nullptr, "Expect:");
    for (const std::string& line : request_.headers) {
        const bool dropped = (!withCredentials && isCredentialHeaderLine(line)) || (bodyDropped_ && isBodyHeaderLine(line));
        if (!dropped) lines = curl_slist_append(lines, line.c_str());
    }
    curl_easy_setopt(easy_, CURLOPT_HTTPHEADER, lines);
    if (headers_) curl_slist_free_all(headers_);
    headers_ = lines;
}

// The request's deadline holds for the whole transfer, the wait for a
// connection and redirects included.
std::chrono::milliseconds HttpTransfer::timeLeft() const {
    using std::chrono::milliseconds;
    const milliseconds deadline = request_.deadline;
    if (deadline.count() <= 0) return milliseconds::max();
    return deadline - std::chrono::duration_cast<milliseconds>(std::chrono::steady_clock::now() - started_);
}

// Without a deadline, curl sets no limit either.
void HttpTransfer::setTimeLeft() {
    const std::chrono::milliseconds left = timeLeft();
    long limit = 0;
    if (left != std::chrono::milliseconds::max()) limit = static_cast<long>(std::max<long long>(1, left.count()));
    curl_easy_setopt(easy_, CURLOPT_TIMEOUT_MS, limit);
}

// The exchange goes to the URL with its host name as every connection of
// the engine reads it (see UrlHost): curl converts a name outside ASCII only
// in a locale that can, and reads some names the engine's own connections
// refuse. A host read anew goes to libcurl in the URL's parts as they
// stand, as libcurl would take a name such as "127.1" (from "127。1") for
// an address if it read it in a URL's text. The URL of a host that is
// refused or unknown is empty, which fails the exchange at once, the
// reason noted.
void HttpTransfer::startExchange(const std::string& url) {
    exchangeUrl_ = url;
    if (target_) curl_url_cleanup(target_);
    target_ = curl_url();
    const bool read = curl_url_set(target_, CURLUPART_URL, url.c_str(), 0) == CURLUE_OK;
    reading_ = read ? readHost(target_) : HostReading::AS_WRITTEN;
    server_ = read && reading_ != HostReading::REFUSED ? originOf(target_) : "";
    if (easy_) applyExchange();
}

// The exchange read by startExchange, given to the easy handle.
void HttpTransfer::applyExchange() {
    curl_easy_setopt(easy_, CURLOPT_URL, reading_ == HostReading::REFUSED ? "" : exchangeUrl_.c_str());
    curl_easy_setopt(easy_, CURLOPT_CURLU, reading_ == HostReading::READ_ANEW ? target_ : nullptr);
    if (resolve_) curl_easy_setopt(easy_, CURLOPT_RESOLVE, resolve_);
}

// The host of the URL's parts as the engine reads it, written into them
// when curl reads it otherwise.
HttpTransfer::HostReading HttpTransfer::readHost(CURLU* parts) {
    char* host = nullptr;
    char* port = nullptr;
    HostReading reading = HostReading::AS_WRITTEN;
    const bool named = curl_url_get(parts, CURLUPART_HOST, &host, 0) == CURLUE_OK &&
                       curl_url_get(parts, CURLUPART_PORT, &port, CURLU_DEFAULT_PORT) == CURLUE_OK && host[0] != '[';
    UrlHost name;
    std::string error;
    if (named && !name.readName(host, error)) {
        fail("the host of the URL cannot be used: " + error);
        reading = HostReading::REFUSED;
    } else if (named && !pin(name.name, port)) {
        reading = HostReading::REFUSED;
    } else if (named && name.name != host) {
        curl_url_set(parts, CURLUPART_HOST, name.name.c_str(), 0);
        reading = HostReading::READ_ANEW;
    }
    curl_free(host);
    curl_free(port);
    return reading;
}

// A name goes to the address a replaced name lookup gives it (see
// platform::connectAddressFor); false, the reason noted, when it gives none.
bool HttpTransfer::pin(const std::string& host, const std::string& port) {
    const std::string address = platform::connectAddressFor(host);
    if (address.empty()) {
        fail("could not resolve host: " + host);
        return false;
    }
    if (address != host) resolve_ = curl_slist_append(resolve_, (host + ":" + port + ":" + address).c_str());
    return true;
}

void HttpTransfer::failResponse(const std::string& why) {
    outcome_.succeed = false;
    outcome_.code = -1;
    outcome_.error = why;
}

void HttpTransfer::closeFile() {
    if (file_) std::fclose(file_);
    file_ = nullptr;
}

void HttpTransfer::fail(const std::string& why) {
    if (failure_.empty()) failure_ = why;
}

} // namespace network
} // namespace cocos2d
