-- The cross-sell page. The page window fills the description texts and link buttons from
-- "xsell/xsell.xml" and hides the ones it has no game for; buttons and logos are placed
-- by their centres.

local kRowTop = 150
local kRowHeight = 90
local kTextColor = Color(74, 52, 38)

local function GameRow(number)
    local top = kRowTop + (number - 1) * kRowHeight
    return Group
    {
        Text
        {
            name = "descrip" .. number, x = 150, y = top, w = 400, h = 60,
            flags = kHAlignLeft + kVAlignTop, color = kTextColor, label = "#",
        },
        Button
        {
            name = "xsellbutton" .. number, x = 650, y = top + 30, w = 120, h = 40,
            label = "#Play", command = function() LaunchGameLink(number) end,
        },
    }
end

MakeDialog
{
    XSellWindow
    {
        name = "xsellpage", x = 0, y = 0, w = kMax, h = kMax, config = "xsell/xsell.xml", autoexpand = true,
        Text
        {
            name = "morvanleylogo", x = 400, y = 50, w = 360, h = 50,
            flags = kHAlignCenter + kVAlignCenter, color = Color(232, 116, 44), label = "#Brunvale Games",
        },
        Text
        {
            name = "centertext1", x = 100, y = 95, w = 600, h = 24,
            flags = kHAlignCenter, color = kTextColor, label = "#",
        },
        Text
        {
            name = "centertext2", x = 100, y = 118, w = 600, h = 24,
            flags = kHAlignCenter, color = kTextColor, label = "#",
        },
        GameRow(1), GameRow(2), GameRow(3), GameRow(4), GameRow(5), GameRow(6), GameRow(7), GameRow(8),
        Text
        {
            name = "sitelogo", x = 400, y = 540, w = 200, h = 30,
            flags = kHAlignCenter + kVAlignCenter, color = kTextColor, label = "#brunvale.example",
        },
        Button
        {
            name = "gamesite", x = 400, y = 575, w = 200, h = 30,
            label = "#All our games", command = function() LaunchGameLink(0) end,
        },
        Button
        {
            name = "xsellclose", x = 740, y = 20, w = 40, h = 30, label = "#X", close = 1,
        },
    }
}

SetupXSell()
