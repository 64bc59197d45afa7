#pragma once

#include "engine/scene/component.h"
#include "engine/scene/event.h"
#include "engine/scene/object.h"
#include "engine/scene/routine.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace greyfen {

/// The client of the game's web API. Every request's address is the base address, "/", the path word, "/" and
/// each data part percent-encoded as one path segment, then "/" and the access code. The requests go out on a
/// thread of their own (HTTP, or HTTPS with the server's certificate verified), so no frame waits for them, and
/// each routine gives the reply's text as its value; any status counts as an answer.
class Requests {
public:
    /// Settings of the game: the web API's base address (by default our room server's web front) and its
    /// access code.
    static inline std::string BaseAddress = "http://127.0.0.1:7180";
    static std::string AccessCode;
    /// Run before each request when the web API is that of a server inside the game, which it starts when none
    /// runs.
    static inline std::function<void()> LocalServerStarter;
    /// How long a request may take.
    static inline double TimeoutSeconds = 10;

    /// Every byte but the unreserved letters, digits and "-._~" as "%XX".
    static std::string PercentEncode(std::string_view part);
    static std::string Url(std::string_view additive, const std::vector<std::string>& parts);
    /// The text with every copy of the access code blotted out, for the log: a server that echoes the address it
    /// was asked (a proxy's error page, say) would otherwise write the code there.
    static std::string Redacted(std::string text);

    /// GET word/data: the reply, or "Error" when none came.
    static engine::Task<std::string> GetRequest(std::string additive, std::string data);
    /// GET word: the reply, or the empty text when none came.
    static engine::Task<std::string> GetRequest(std::string additive);
    /// GET word/id: the reply, or why none came.
    static engine::Task<std::string> RequestByUniqueId(std::string additive, std::string uniqueID);
    /// GET word/first/second: the reply, or why none came.
    static engine::Task<std::string> RequestByUniqueIdWithAdditionalString(std::string additive,
                                                                           std::string additionalSting,
                                                                           std::string secondString);

private:
    struct Outcome {
        bool answered = false;
        std::string text;  ///< the body, or why nothing came
    };
    static engine::Task<Outcome> Send(std::string url);
};

/// A request routine started at once by its owner (a component's own StartTask, so that it ends with that
/// component), which a caller waits for (Finished(coroutine)) and whose last value it then reads.
class CoroutineWithData {
public:
    using Starter = std::function<engine::RoutineHandle(engine::Task<>)>;
    CoroutineWithData(const Starter& start, engine::Task<std::string> target);

    /// The started runner.
    engine::RoutineHandle coroutine;
    /// The last value of the wrapped routine: the reply's text once the runner has ended.
    const std::string& result() const { return state_->result; }
    bool Done() const { return state_->done; }
    /// Raised with the last value when the runner ends.
    engine::Event<const std::string&>& OnRequestCompleted() { return state_->completed; }

private:
    struct State {
        std::string result;
        bool done = false;
        engine::Event<const std::string&> completed;
    };
    static engine::Task<> Run(std::shared_ptr<State> state, engine::Task<std::string> target);
    std::shared_ptr<State> state_;
};

}  // namespace greyfen
