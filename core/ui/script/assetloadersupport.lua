-- The support library of the asset loader: walks a table of file masks, nested tables and
-- atlas groups and hands every file to the loader through the functions it binds
-- (_AddFiles, GetNextFile, _StartAtlas, _EndAtlas).

function DoAddFiles(mask, exclude, recursive)
    local file = ""
    while true do
        file = GetNextFile(mask, file, recursive)
        if file == nil or file == "" then
            return
        end
        _AddFiles(file, exclude, false)
    end
end

-- The mask without one trailing "*".
function CleanFiles(mask)
    if string.sub(mask, -1) == "*" then
        return string.sub(mask, 1, -2)
    end
    return mask
end

function Add(mask)
    DoAddFiles(CleanFiles(mask), false, false)
end

function AddTree(mask)
    DoAddFiles(CleanFiles(mask), false, true)
end

function Exclude(mask)
    DoAddFiles(CleanFiles(mask), true, false)
end

function ExcludeTree(mask)
    DoAddFiles(CleanFiles(mask), true, true)
end

-- A group whose files are packed into one texture atlas.
function AsAtlas(group)
    return function()
        _StartAtlas(group.name or "")
        Load(group)
        _EndAtlas()
    end
end

-- A mask from a list: a leading "-" excludes, one trailing "*" is dropped; folders count
-- with their subfolders.
function HandleMask(text)
    local exclude = false
    if string.sub(text, 1, 1) == "-" then
        exclude = true
        text = string.sub(text, 2)
    end
    DoAddFiles(CleanFiles(text), exclude, true)
end

function Load(list)
    for _, entry in ipairs(list) do
        if type(entry) == "table" then
            Load(entry)
        elseif type(entry) == "function" then
            entry()
        else
            HandleMask(tostring(entry))
        end
    end
end
