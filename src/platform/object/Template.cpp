#include "platform/object/Template.h"

#include <map>
#include <memory>

#include "platform/frame/Log.h"

namespace {
std::map<std::string, std::unique_ptr<Template>, std::less<>>& Registry() {
    static std::map<std::string, std::unique_ptr<Template>, std::less<>> r;
    return r;
}
}  // namespace

Template::Template(std::string path, Factory factory) : path_(std::move(path)), factory_(std::move(factory)) {
    auto slash = path_.find_last_of('/');
    name_ = slash == std::string::npos ? path_ : path_.substr(slash + 1);
}

void TemplateRegistry::Register(const std::string& path, Template::Factory factory) {
    Registry()[path] = std::make_unique<Template>(path, std::move(factory));
}

bool TemplateRegistry::Has(const std::string& path) { return Registry().count(path) > 0; }

const Template* TemplateRegistry::Load(const std::string& path) {
    auto it = Registry().find(path);
    if (it == Registry().end()) {
        Log::Error("Template not found: " + path);
        return nullptr;
    }
    return it->second.get();
}

void TemplateRegistry::Unregister(const std::string& path) { Registry().erase(path); }
