#include <gtest/gtest.h>

#include <elf.h>

#include <cstring>
#include <set>
#include <string>

#include "TestBundles.h"

namespace
{
/** The shared object of a Linux VST3 bundle, Contents/x86_64-linux/<name>.so. */
juce::File sharedObject (const juce::String& bundle)
{
    const auto found = juce::File (bundle).getChildFile ("Contents/x86_64-linux")
                           .findChildFiles (juce::File::findFiles, false, "*.so");
    return found.size() == 1 ? found.getFirst() : juce::File();
}

/** What another module can bind to: the defined global, weak and unique symbols of default or
    protected visibility in the object's dynamic symbol table. */
std::set<std::string> exportedSymbols (const juce::File& object)
{
    juce::MemoryBlock image;
    if (! object.loadFileAsData (image) || image.getSize() < sizeof (Elf64_Ehdr))
        return {};

    const auto* bytes = static_cast<const char*> (image.getData());
    const auto at = [&] (auto& record, std::size_t offset)
    {
        const bool inside = offset + sizeof (record) <= image.getSize();
        if (inside)
            std::memcpy (&record, bytes + offset, sizeof (record));
        return inside;
    };

    Elf64_Ehdr header;
    at (header, 0);
    if (std::memcmp (header.e_ident, ELFMAG, SELFMAG) != 0 || header.e_ident[EI_CLASS] != ELFCLASS64)
        return {};

    std::set<std::string> names;
    for (std::size_t s = 0; s < header.e_shnum; ++s)
    {
        Elf64_Shdr table, strings;
        if (! at (table, header.e_shoff + s * header.e_shentsize) || table.sh_type != SHT_DYNSYM
            || ! at (strings, header.e_shoff + table.sh_link * header.e_shentsize))
            continue;

        for (std::size_t offset = table.sh_offset; offset + sizeof (Elf64_Sym) <= table.sh_offset + table.sh_size; offset += sizeof (Elf64_Sym))
        {
            Elf64_Sym symbol;
            at (symbol, offset);
            const auto binding = ELF64_ST_BIND (symbol.st_info);
            const auto visibility = ELF64_ST_VISIBILITY (symbol.st_other);

            if (symbol.st_shndx != SHN_UNDEF && symbol.st_name < strings.sh_size
                && (binding == STB_GLOBAL || binding == STB_WEAK || binding == STB_GNU_UNIQUE)
                && (visibility == STV_DEFAULT || visibility == STV_PROTECTED))
                names.insert (bytes + strings.sh_offset + symbol.st_name);
        }
    }
    return names;
}
} // namespace

// A host that loads plug-ins with RTLD_GLOBAL binds every exported symbol across them: an
// exported engine function or standard-library instance could be served by another plug-in's copy.
TEST (Bundle, ExportsOnlyTheVst3EntryPoints)
{
    const std::set<std::string> entryPoints { "GetPluginFactory", "ModuleEntry", "ModuleExit" };

    for (const auto& bundle : { testBundles::duzedoz, testBundles::master })
    {
        SCOPED_TRACE (bundle);
        const auto object = sharedObject (bundle);
        ASSERT_TRUE (object.existsAsFile());

        EXPECT_EQ (exportedSymbols (object), entryPoints);
    }
}
