-- The window library: the Lua half of the window API. It runs once in the window script's
-- main state, before any game script, and defines the constants, the style stack, the
-- building of window trees from nested description tables, the modal dialog flows,
-- waiting for messages, pausing, the splash screen and thin wrappers around the bound
-- natives. Scripts may replace any of these globals.

-- ---- constants ----

kHAlignLeft, kHAlignCenter, kHAlignRight = 0, 1, 2
kVAlignTop, kVAlignCenter, kVAlignBottom = 0, 4, 8
kNoWrap = 16
-- The characters that open and close markup tags: the "ignore" list of a TextEdit that takes
-- player text such as a name, so that nothing typed or pasted there becomes markup.
kMarkupCharacters = "<>"
kPushButtonAlignment = kHAlignCenter + kVAlignCenter
kRadioButtonAlignment = kHAlignLeft + kVAlignCenter
kToggleButtonAlignment = kHAlignCenter + kVAlignCenter
kPush, kToggle, kRadio = 0, 1, 2
kAllLayers = -1
kCenter = 80000
kMax = 160000
kDefault = 128

kGeneric = 0
kCloseWindow = 1
kDefaultAction = 2
kButtonPress = 3
kPressAnyKey = 4
kQuitNow = 5
kModalClosed = 6
kTextEditChanged = 7
kCommandOnly = 8
kSliderValChanged = 9
kSliderMouseUp = 10
kSliderPageUp = 11
kSliderPageDown = 12
kLowMemoryWarning = 13
kUserMessageBase = 1000
kTimePause, kTimeDefault = -1, -2

kCmdLine = "cmdline"
kLevel = "level"
kSubLevel = "sublevel"
kPause = "pause"
kMute = "mute"
kBreakNow = "breaknow"
kScore = "score"
kGameMode = "gamemode"
kGameOver = "gameover"
kRestartButton = "restartbutton"
kSystemMode = "systemmode"

kCheatMode = "cheatmode"
kComputerId = "computerid"
kGameName = "gamename"
kGameVersion = "version"
kEncryptionKey = "encryptionkey"
kHiscoreLocalOnly = "hiscorelocal"
kHiscoreAnonymous = "hiscoreanon"

-- ---- variables ----

gCurrentDefaultStyle = {}
gBeginGroup = 0
gParent = {}
idtable = {}
gCurID = 100
gAnimData = {}
gClosedWindows = {}
gDialogTable = {}
gReturnValue = nil
gDeferredCommand = nil
gCommandQueue = {}
gMessageQueue = {}

local delayedUnloads = {}

-- ---- colours and the parent stack ----

function Color(r, g, b, a)
    return { r / 255, g / 255, b / 255, a and a / 255 or 1 }
end

function FColor(r, g, b, a)
    return { r, g, b, a or 1 }
end

function Push(value)
    table.insert(gParent, 1, value)
end

function Pop()
    table.remove(gParent, 1)
end

-- ---- building windows ----

function Creating(typeName, description)
end

function CustomCreator(value)
end

function DoWindow(description)
    description.beginGroup = gBeginGroup
    gBeginGroup = 0
    GenericCreate(description)
    MakeDialog(description)
    PopWindow()
end

function MakeDialog(description)
    local savedStyle = gCurrentDefaultStyle
    if description.name and description.name ~= "" then
        SetWindowName(description.name)
    end
    local index = 1
    while description[index] ~= nil do
        description[index]()
        index = index + 1
    end
    typename = description.typename
    SetDefaultStyle(savedStyle)
    if typename then
        PostCreate(description, typename)
    end
end

function SetBeginGroup()
    gBeginGroup = 1
end

function BeginGroup()
    return function() SetBeginGroup() end
end

-- ---- styles ----

function GetTag(t, key, inherited)
    local value = t[key]
    if value ~= nil and value ~= false then
        return value
    end
    if not inherited then
        return GetTag(gCurrentDefaultStyle, key, true)
    end
    if t.parent then
        return GetTag(t.parent, key, true)
    end
    return nil
end

function SetDefaultStyle(style)
    gCurrentDefaultStyle = style
end

function SetStyle(style)
    return function() SetDefaultStyle(style) end
end

-- Whether style is the style in force or one of its parents. Reads no more styles than the
-- engine does, so that a chain a script made to loop ends here too.
local function IsStyleInForce(style)
    local inForce = gCurrentDefaultStyle
    for _ = 1, 100 do
        if type(inForce) ~= "table" then
            return false
        end
        if rawequal(inForce, style) then
            return true
        end
        inForce = inForce.parent
    end
    return false
end

-- A style already in force is not appended again: it would become its own parent.
function AppendStyle(style)
    return function()
        if IsStyleInForce(style) then
            _ALERT("AppendStyle: the style is in force already; appending it again would make it its own parent")
            return
        end
        style.parent = gCurrentDefaultStyle
        SetDefaultStyle(style)
    end
end

function ModifyStyle(style)
    return function()
        for key, value in pairs(style) do
            gCurrentDefaultStyle[key] = value
        end
    end
end

function PopStyle()
    return function()
        if gCurrentDefaultStyle.parent then
            SetDefaultStyle(gCurrentDefaultStyle.parent)
        end
    end
end

function SetDefault(value)
    return function() end
end

function SelectLayer(layer)
    return function() DoSelectLayer(layer) end
end

function Group(description)
    return function() MakeDialog(description) end
end

function FitToChildren()
    return function() DoFitToChildren() end
end

function DistributeX(n)
    divisor = n + 1
    d = {}
    for i = 1, n do
        d[i] = i / divisor * gDialogWidth
    end
    return d
end

function DistributeY(n)
    local result = {}
    for i = 1, n do
        result[i] = i / (n + 1) * gDialogHeight
    end
    return result
end

-- ---- waiting for messages ----

function Yield(...)
    return coroutine.yield(...)
end

function WaitForMessage(timeout, skipQueue)
    while true do
        if not skipQueue and #gMessageQueue > 0 then
            message = table.remove(gMessageQueue)
            return message
        end
        local received, command = HandleGetMessage(timeout)
        if command then
            gYieldResult = command()
        elseif #gCommandQueue > 0 then
            local queued = table.remove(gCommandQueue)
            gYieldResult = queued()
            if received ~= nil then
                table.insert(gMessageQueue, received)
            end
        else
            return received
        end
    end
end

function FlushMessages()
    while HandleGetMessage(1) do
    end
    gCommandQueue = {}
    gMessageQueue = {}
end

function WaitForCloseMessage(id)
    while true do
        local received = WaitForMessage()
        if received then
            gLastMessage = received
            if received.type == kModalClosed then
                if received.name == id then
                    return
                end
                gClosedWindows[received.name] = true
            end
        end
        if gClosedWindows[id] == true then
            gClosedWindows[id] = nil
            return
        end
    end
end

-- ---- modal dialogs ----

function ReadFile(scriptName)
    return dofile(scriptName)
end

function ModalReturn(value)
    gReturnValue = value
end

local function TakeReturnValue()
    local value = gReturnValue
    gReturnValue = nil
    return value
end

-- A dialog's script is compiled before its modal is pushed: a missing or broken script
-- raises its error with no empty modal left on top to block the windows under it.
local function LoadDialogScript(scriptName)
    local chunk, message = loadfile(scriptName)
    if not chunk then
        error(message, 3)
    end
    return chunk
end

function DoModal(scriptName)
    local chunk = LoadDialogScript(scriptName)
    local id = PushModal(scriptName)
    chunk()
    DoFitToChildren()
    WaitForCloseMessage(id)
    return TakeReturnValue()
end

function DisplayDialog(t)
    local scriptName = t[1]
    if not scriptName or scriptName == "" then
        DebugOut("DisplayDialog called with empty script; aborting")
        return
    end
    local chunk = LoadDialogScript(scriptName)
    local id = PushModal(scriptName)
    gDialogTable = t
    chunk()
    WaitForCloseMessage(id)
    return TakeReturnValue()
end

function DoMainWindow(scriptName)
    local chunk = LoadDialogScript(scriptName)
    PushModal(scriptName)
    local depth = GetWindowDepth()
    chunk()
    DoFitToChildren()
    repeat
        gLastMessage = WaitForMessage()
    until GetWindowDepth() < depth
end

function SwapToModal(scriptName)
    ClearModalChildren()
    ReadFile(scriptName)
    DoFitToChildren()
end

function CloseWindow(value)
    PostMessage(CreateCloseMessage())
    if value then
        ModalReturn(value)
    end
end

function PopModal(name)
    DoPopModal(name)
end

-- ---- pausing ----

function Pause(milliseconds, anyKey)
    local deadline = GetTimer() + milliseconds
    while GetTimer() < deadline do
        local received = WaitForMessage(deadline - GetTimer(), true)
        if received then
            if anyKey and received.type == kPressAnyKey then
                return
            end
            table.insert(gMessageQueue, received)
        end
    end
end

-- ---- movies: the natives run outside the script thread ----

local function RunOutsideThread(native, ...)
    local arguments = { n = select("#", ...), ... }
    gDeferredCommand = function() return native(unpack(arguments, 1, arguments.n)) end
    return Yield()
end

function StartMovie(movie, translate, allowInput)
    DebugOut("StartMovie: Movie:" .. tostring(movie) .. " Translate:" .. tostring(translate)
        .. "  AllowInput:" .. tostring(allowInput))
    local result = RunOutsideThread(_StartMovie, movie, translate, allowInput)
    DebugOut("StartMovie xResult = " .. tostring(result))
    return result
end

function IsMoviePlaying()
    return RunOutsideThread(_IsMoviePlaying)
end

function SetMovieVariable(name, value)
    return RunOutsideThread(_SetMovieVariable, name, value)
end

function GetMovieVariable(name, default)
    return RunOutsideThread(_GetMovieVariable, name, default)
end

-- ---- the splash screen ----

function DisplaySplash(movie, image, time)
    local id = PushModal("DisplaySplash")
    local style = {}
    local translate = GetTag(style, "translate") or false
    local allowInput = GetTag(style, "allowInput") or false
    inMovie = StartMovie(movie, translate, allowInput)
    local deadline = GetTimer() + time
    local disableAbort = GetTag(style, "disableAbort") or false
    local showing = inMovie
    if not inMovie then
        local overlay = GetTag(style, "splashoverlay") or Group({})
        if image then
            MakeDialog {
                Bitmap { name = "splashimage", image = image, autoscale = true, overlay },
            }
            UpdateWindow()
            Pause(50)
            UpdateWindow()
            Pause(50)
            showing = ImageLoaded("splashimage")
        end
    end
    if showing then
        while true do
            local received = WaitForMessage(1)
            if not inMovie and deadline < GetTimer() then
                DebugOut("timeout!")
                break
            end
            if received then
                if received.type == kCloseWindow then
                    DebugOut("message == kCloseWindow")
                    break
                elseif received.type == kModalClosed then
                    if received.name == id then
                        DebugOut("message == kModalClosed")
                        break
                    end
                    gClosedWindows[received.name] = true
                end
                if not disableAbort and received.type == kPressAnyKey then
                    break
                end
            end
            if inMovie and not IsMoviePlaying() then
                break
            end
        end
    end
    if inMovie then
        StopMovie()
    end
    PopModal(id)
end

-- ---- wrappers with default arguments ----

function SetFocus(name)
    RealSetFocus(name)
end

local function TextOrEmpty(value)
    if value == nil or value == false then
        return ""
    end
    return tostring(value)
end

function GetString(label, a1, a2, a3, a4, a5)
    return _GetString(label, TextOrEmpty(a1), TextOrEmpty(a2), TextOrEmpty(a3), TextOrEmpty(a4),
        TextOrEmpty(a5))
end

function SetBitmap(name, image, scale)
    if scale == nil then
        scale = 1
    end
    _SetBitmap(name, image, scale)
end

function SetState(key, value)
    if value == true then
        value = 1
    elseif value == false then
        value = 0
    end
    _SetState(tostring(key), tostring(value))
end

function RegisterHotkey(key, buttonName)
    if key and buttonName then
        _RegisterHotkey(key, buttonName)
    end
end

function Load(name, options)
    _Load(name, options or "")
end

function Unload(name, options)
    _Unload(name, options or "")
end

function DelayedUnload(name, options)
    table.insert(delayedUnloads, { name, options })
end

function Flush()
    local pending = delayedUnloads
    delayedUnloads = {}
    for _, pair in ipairs(pending) do
        Unload(pair[1], pair[2])
    end
end

-- ---- timeline animation scripts (thisAnim is the script's own) ----

function Gosub(timeline, frame)
    table.insert(thisAnim.stack, thisAnim.current)
    thisAnim.switchtotimeline = timeline
    if frame then
        thisAnim.jumpto = frame
    end
end

function Returnsub()
    if #thisAnim.stack == 0 then
        _ALERT("Error! Animation stack empty, but Returnsub() was called!")
        return
    end
    local caller = table.remove(thisAnim.stack)
    thisAnim.switchtotimeline = caller.a
    thisAnim.jumpto = caller.kf + 1
end

function GotoFrame(frame)
    thisAnim.jumpto = frame
end

function GotoTimeline(timeline, frame)
    thisAnim.timeline = timeline
    if frame then
        thisAnim.jumpto = frame
    end
end

-- ---- functions without effect in this program ----

local function Nothing() end
local function Zero() return 0 end

for _, name in ipairs({ "FB_SetState", "FBPauseAudio", "Facebook_PostNewsStream", "Facebook_PostPhoto",
    "Facebook_FriendList", "Facebook_TriggerMedalPopup", "Facebook_StartLogin", "Facebook_UpdateLogin",
    "Facebook_StopLogin", "Facebook_StartLogout", "Facebook_UpdateLogout", "Facebook_StopLogout",
    "Facebook_IsLoggedIn", "Facebook_SaveCurrentUser", "Facebook_LogoutCurrentUser",
    "Facebook_RemoveRequest", "SetGlobalIntPreference", "CommitQueuedSaves" }) do
    _G[name] = Nothing
end
for _, name in ipairs({ "FB_GetScreenWidth", "FB_GetScreenHeight", "GetModalWindowTime",
    "GetGlobalIntPreference" }) do
    _G[name] = Zero
end
function FB_GetTopModalWindow() return "" end
function IsModalWindowOpen() return false end
function Facebook_IsVersionTwo() return false end
