#pragma once

#include "core/foundation/TSettings.h"
#include "core/foundation/TString.h"
#include "core/graphics/assets/TAssetManager.h"
#include "core/ui/script/LuaStateRecords.h"
#include "core/ui/script/TScript.h"
#include "testing/LogCapture.h"
#include "testing/ScopedMemoryFile.h"

#include <gtest/gtest.h>
#include <lua.hpp>

#include <cstdint>
#include <list>
#include <memory>
#include <string>
#include <vector>

// Sets one setting for the object's scope and puts the earlier value back.
class ScopedSetting {
public:
    ScopedSetting(const char* key, const char* value) : m_key(key), m_earlier(Velt::GetSetting(key, ""))
    {
        Velt::SetSetting(key, value);
    }
    ~ScopedSetting() { Velt::SetSetting(m_key.c_str(), m_earlier); }

private:
    std::string m_key;
    Velt::TString m_earlier;
};

// Enables "nojit" for the object's scope and has scripts read it again, at the start and at
// the end (scripts read it once per run otherwise).
class ScopedNoJit {
public:
    ScopedNoJit() : m_setting("nojit", "1") { Velt::TScript::ForgetNoJitSetting(); }
    ~ScopedNoJit() { Velt::TScript::ForgetNoJitSetting(); }

private:
    ScopedSetting m_setting;
};

// A log capture, an asset manager (the compile cache registers there) and script files
// served from memory.
class ScriptTest : public ::testing::Test {
protected:
    // Registers text as a file of the file layer for the rest of the test; a second file
    // of the same name replaces the first.
    void AddFile(const std::string& name, const std::string& text)
    {
        m_texts.push_back(text);
        const std::string& kept = m_texts.back();
        m_files.push_back(std::make_unique<VeltTest::ScopedMemoryFile>(
            name.c_str(), reinterpret_cast<const std::uint8_t*>(kept.data()), kept.size()));
    }

    // A global of the script's Lua world as tostring gives it; "nil" when absent.
    static std::string Global(Velt::TScript& script, const char* name)
    {
        lua_State* state = Velt::GetMainState(script.GetLuaState());
        lua_getglobal(state, "tostring");
        lua_getglobal(state, name);
        lua_call(state, 1, 1);
        std::string text = lua_tostring(state, -1);
        lua_pop(state, 1);
        return text;
    }

    // Runs Lua text in the script and expects it to succeed, leaving the stack as it was.
    static void Run(Velt::TScript& script, const char* text)
    {
        lua_State* state = script.GetLuaState();
        int top = lua_gettop(state);
        ASSERT_EQ(0, script.DoLuaString(text, -1, 0)) << text;
        EXPECT_EQ(top, lua_gettop(state)) << text;
    }

    // The log lines since the last call.
    std::vector<std::string> LogLines() { return log.Take(); }

    VeltTest::LogCapture log;
    Velt::TAssetManager manager;

private:
    std::list<std::string> m_texts;
    std::list<std::unique_ptr<VeltTest::ScopedMemoryFile>> m_files;
};
