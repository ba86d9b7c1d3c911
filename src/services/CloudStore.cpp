#include "services/CloudStore.h"

#include <algorithm>
#include <cctype>
#include <optional>

#include "engine/net/HttpClient.h"

namespace {

using nlohmann::json;

constexpr size_t MAX_ID_LENGTH = 128;
// The service's answers are a few levels deep; one nested deeper is refused rather than walked,
// since taking apart a deep enough document would run the game out of stack.
constexpr int MAX_ANSWER_DEPTH = 32;

std::string Dump(const json& body) { return body.dump(-1, ' ', false, json::error_handler_t::replace); }

// The service's own words on a refusal, {"error": "..."}, when it gave any.
std::string ServiceError(const json& body) {
  if (body.is_object())
    if (auto error = body.find("error"); error != body.end() && error->is_string()) return error->get<std::string>();
  return {};
}

json ParseAnswer(const std::string& body) {
  bool tooDeep = false;
  json parsed = json::parse(
      body,
      [&tooDeep](int depth, json::parse_event_t, json&) {
        tooDeep = tooDeep || depth > MAX_ANSWER_DEPTH;
        return !tooDeep;
      },
      false);
  return tooDeep ? json(json::value_t::discarded) : parsed;
}

CloudAnswer AnswerOf(const engine::HttpResult& result) {
  CloudAnswer answer;
  answer.status = result.status;
  if (result.error == engine::HttpError::Cancelled) {
    answer.outcome = CloudAnswer::Outcome::Cancelled;
    answer.message = "cancelled";
    return answer;
  }
  if (result.error != engine::HttpError::None && result.error != engine::HttpError::Status) {
    answer.outcome = CloudAnswer::Outcome::Unreachable;
    answer.message = result.Describe();
    return answer;
  }
  answer.body = ParseAnswer(result.body);
  if (result.error == engine::HttpError::Status) {
    answer.outcome = result.status >= 500 ? CloudAnswer::Outcome::ServerError : CloudAnswer::Outcome::Refused;
    std::string said = ServiceError(answer.body);
    answer.message = "the service answered " + std::to_string(result.status) + (said.empty() ? "" : ": " + said);
    return answer;
  }
  if (answer.body.is_discarded() || !answer.body.is_object()) {
    answer.outcome = CloudAnswer::Outcome::BadAnswer;
    answer.message = "the service's answer is not a JSON object of the documented depth";
    answer.body = json::object();
    return answer;
  }
  answer.outcome = CloudAnswer::Outcome::Ok;
  return answer;
}

}  // namespace

std::string CloudAnswer::Text(std::string_view member) const {
  auto found = body.is_object() ? body.find(member) : body.end();
  return found != body.end() && found->is_string() ? found->get<std::string>() : std::string();
}

bool CloudAnswer::Flag(std::string_view member) const {
  auto found = body.is_object() ? body.find(member) : body.end();
  return found != body.end() && found->is_boolean() && found->get<bool>();
}

const json* CloudAnswer::Object(std::string_view member) const {
  auto found = body.is_object() ? body.find(member) : body.end();
  return found != body.end() && found->is_object() ? &*found : nullptr;
}

CloudStore::CloudStore(std::string_view baseUrl, std::string bearerToken)
    : baseUrl_(baseUrl), token_(std::move(bearerToken)) {
  while (!baseUrl_.empty() && baseUrl_.back() == '/') baseUrl_.pop_back();
}

json CloudStore::ServerTimestamp() { return {{"$serverTimestamp", true}}; }

bool CloudStore::IsDocumentId(std::string_view id) {
  return !id.empty() && id.size() <= MAX_ID_LENGTH && std::all_of(id.begin(), id.end(), [](unsigned char c) {
    return std::isalnum(c) || c == '-' || c == '_';
  });
}

CloudStore::Write CloudStore::Set(std::string collection, std::string id, json fields) {
  return {"set", std::move(collection), std::move(id), std::move(fields)};
}

CloudStore::Write CloudStore::Delete(std::string collection, std::string id) {
  return {"delete", std::move(collection), std::move(id), json()};
}

engine::HttpRequest CloudStore::Post(std::string_view path, const json& body) const {
  engine::HttpRequest request = engine::HttpRequest::PostJson(baseUrl_ + std::string(path), Dump(body));
  if (!token_.empty()) request.SetBearerToken(token_);
  return request;
}

engine::HttpRequest CloudStore::DocumentRequest(engine::HttpRequest request, std::string_view collection,
                                                std::optional<std::string_view> id) const {
  if (!IsDocumentId(collection) || (id && !IsDocumentId(*id))) {
    request.url.clear();
    return request;
  }
  request.url = baseUrl_ + "/v1/documents/" + std::string(collection) + (id ? "/" + std::string(*id) : "");
  if (!token_.empty()) request.SetBearerToken(token_);
  return request;
}

engine::HttpRequest CloudStore::SignInAnonymously() const {
  return engine::HttpRequest::PostJson(baseUrl_ + "/v1/accounts", "");
}

engine::HttpRequest CloudStore::GetDocument(std::string_view collection, std::string_view id) const {
  return DocumentRequest(engine::HttpRequest{}, collection, id);
}

engine::HttpRequest CloudStore::AddDocument(std::string_view collection, const json& fields) const {
  return DocumentRequest(engine::HttpRequest::PostJson({}, Dump(fields)), collection, std::nullopt);
}

engine::HttpRequest CloudStore::CommitBatch(const std::vector<Write>& writes) const {
  json list = json::array();
  for (const Write& write : writes) {
    json entry = {{"op", write.op}, {"collection", write.collection}, {"id", write.id}};
    if (write.op != "delete") entry["fields"] = write.fields;
    list.push_back(std::move(entry));
  }
  return Post("/v1/batch", {{"writes", std::move(list)}});
}

engine::HttpRequest CloudStore::LoadByTransferId(std::string_view folder, std::string_view transferId) const {
  return Post("/v1/transfers/load", {{"folder", folder}, {"transferId", transferId}});
}

engine::HttpRequest CloudStore::LoadLegacyObject(std::string_view objectId) const {
  return Post("/v1/legacy/SaveData/load", {{"objectId", objectId}});
}

engine::Routine CloudStore::Send(engine::HttpRequest request, engine::CancellationToken token, CloudAnswer& out) {
  if (request.url.empty()) {
    out = {CloudAnswer::Outcome::Invalid, 0, json::object(), "the request names an ID that no document path takes"};
    co_return;
  }
  if (token.IsCancellationRequested()) {
    out = {CloudAnswer::Outcome::Cancelled, 0, json::object(), "cancelled"};
    co_return;
  }
  // A routine that is stopped while it waits (its dialog closed) takes the request with it.
  struct StopWithRoutine {
    engine::HttpCall call;
    ~StopWithRoutine() { call.Cancel(); }
  } pending{engine::HttpClient::Shared().Send(std::move(request))};
  // A named awaiter, since its lambda copies captures (see engine/Routine.h).
  engine::WaitUntil ended{[call = pending.call, token] { return call.Done() || token.IsCancellationRequested(); }};
  co_await ended;
  if (!pending.call.Done()) {
    out = {CloudAnswer::Outcome::Cancelled, 0, json::object(), "cancelled"};
    co_return;
  }
  out = AnswerOf(pending.call.Result());
}
