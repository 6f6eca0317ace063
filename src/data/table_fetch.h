#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>

#include "platform/core/component.h"
#include "platform/core/routine.h"

namespace engine {
class HttpClient;
struct HttpResult;
}  // namespace engine

namespace lumen {

// Fetches the tables the studio published for this version of the game, in the background
// at start, and installs them into the table override folder for the next start (the
// loader reads that folder first). Only tables whose ETag changed are downloaded; the whole
// set the next start would load is checked as the loader checks it, and written as one
// folder swap, so a bad or partial download never replaces a good set.
class TableFetch : public engine::Script {
  public:
    struct Context {
        engine::HttpClient* http = nullptr;  // polled by its owner once a frame
        std::string serverUrl;               // the game-data server's base address
        std::filesystem::path dataFolder;    // persistent-data folder
        std::string version;                 // the application's version text
    };
    // The override folder's record of what it holds: table name -> ETag.
    static constexpr const char* kManifest = "tables.json";

    explicit TableFetch(Context context);

    // Set once the fetch has ended, with what happened ("installed 2 table(s)", "up to date",
    // or why nothing was installed).
    const std::optional<std::string>& outcome() const { return outcome_; }

    // Installs `downloads` (name -> text, with their ETags in `etags`) over the tables in
    // `folder` (the override folder), after checking the set the loader would read there
    // (downloads, then the folder's files, then the bundled tables). False, with `why`,
    // when the set is refused or cannot be written; the folder is then unchanged.
    static bool Install(const std::filesystem::path& folder,
                        const std::map<std::string, std::string>& downloads,
                        const std::map<std::string, std::string>& etags, std::string* why);

  protected:
    void Start() override;

  private:
    engine::Routine FetchRoutine();
    engine::Routine Get(std::string url, std::shared_ptr<std::optional<engine::HttpResult>> out);
    void Finish(std::string outcome, bool problem);

    Context context_;
    std::optional<std::string> outcome_;
};

}  // namespace lumen
