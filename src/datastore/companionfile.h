#pragma once

namespace rw {

struct DataPaths;
class Prompts;

// A file kept beside the show database (the test library) that lives and
// dies with the data store. It is attached to the store before the store
// opens; the store opens it during its start-up, after the preferences have
// been read, and closes it with itself.
class CompanionFile {
public:
    virtual ~CompanionFile() = default;

    // A file that cannot be used is reported through the prompts and stays
    // closed; the show database runs on without it.
    virtual void open(const DataPaths &paths, Prompts &prompts) = 0;
    virtual void close() = 0;
};

} // namespace rw
