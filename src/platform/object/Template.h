#pragma once
#include <functional>
#include <string>

class GameObject;

// A template object ("Prefabs/..."): a factory that builds one copy of it. The world creates
// the root (named after the last part of the path) and calls the factory to give it
// components and children; Instantiate then places the copy and brings it to life.
class Template {
public:
    using Factory = std::function<void(GameObject& root)>;

    Template(std::string path, Factory factory);

    const std::string& path() const { return path_; }
    const std::string& name() const { return name_; }  // last part of the path
    void Build(GameObject& root) const { factory_(root); }

private:
    std::string path_;
    std::string name_;
    Factory factory_;
};

// Templates by resource path, registered once at start (src/scenes registers the game's).
class TemplateRegistry {
public:
    static void Register(const std::string& path, Template::Factory factory);
    static bool Has(const std::string& path);
    // The template, or null with one error line.
    static const Template* Load(const std::string& path);
    static void Unregister(const std::string& path);
};

inline const Template* LoadTemplate(const std::string& path) { return TemplateRegistry::Load(path); }
