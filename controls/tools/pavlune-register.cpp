// Registers the control library in the component registry, or removes it (-u):
//
//   pavlune-register [-u] [--registry FILE] [LIBRARY]
//
// LIBRARY defaults to libPavlune.so beside this tool; FILE to the user's component registry
// (or ULVO_COMPONENT_REGISTRY). The library writes its own entries through DllRegisterServer.

#include "controls/include/Project1.h"
#include "platform/ComponentRegistry.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QStringList>

#include <dlfcn.h>

#include <cstdio>

namespace {

struct Options
{
    bool unregister = false;
    QString registry;
    QString library;
    bool valid = true;
};

Options ParseOptions(const QStringList &args)
{
    Options options;
    for (int i = 1; i < args.size(); ++i) {
        if (args[i] == "-u" || args[i] == "--unregister") {
            options.unregister = true;
        } else if (args[i] == "--registry" && i + 1 < args.size()) {
            options.registry = args[++i];
        } else if (!args[i].startsWith('-') && options.library.isEmpty()) {
            options.library = args[i];
        } else {
            options.valid = false;
        }
    }
    if (options.library.isEmpty()) {
        options.library = QCoreApplication::applicationDirPath() + "/libPavlune.so";
    }
    options.library = QFileInfo(options.library).absoluteFilePath();
    return options;
}

int Fail(const QString &message)
{
    std::fprintf(stderr, "pavlune-register: %s\n", qPrintable(message));
    return 1;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const Options options = ParseOptions(app.arguments());
    if (!options.valid) {
        return Fail("usage: pavlune-register [-u] [--registry FILE] [LIBRARY]");
    }
    if (!options.registry.isEmpty()) {
        qputenv("ULVO_COMPONENT_REGISTRY", QFileInfo(options.registry).absoluteFilePath().toLocal8Bit());
    }
    const ulvo::ComponentRegistry registry;
    if (options.unregister && !QFileInfo::exists(registry.FilePath())) {
        return Fail(QString("the component registry %1 does not exist: nothing is registered there")
                        .arg(registry.FilePath()));
    }
    // The library reports only that it failed: the reasons we can know are found here first.
    QString problem;
    if (!registry.CheckRewritable(&problem)) {
        return Fail(problem);
    }
    void *library = dlopen(options.library.toLocal8Bit().constData(), RTLD_NOW | RTLD_LOCAL);
    if (!library) {
        return Fail(QString("cannot load %1: %2").arg(options.library, QString::fromLocal8Bit(dlerror())));
    }
    const char *entry = options.unregister ? "DllUnregisterServer" : "DllRegisterServer";
    auto call = reinterpret_cast<Project1::DllRegisterServerFn>(dlsym(library, entry));
    if (!call) {
        return Fail(QString("%1 has no %2: it is not a self-registering control library")
                        .arg(options.library, entry));
    }
    if (call() != Project1::S_OK) {
        // The library writes the whole registry or nothing.
        return Fail(QString("%1 failed to write the component registry %2; it is left as it was")
                        .arg(entry, registry.FilePath()));
    }
    std::printf("%s %s %s %s\n", options.unregister ? "Unregistered" : "Registered",
                qPrintable(options.library), options.unregister ? "from" : "in",
                qPrintable(registry.FilePath()));
    return 0;
}
