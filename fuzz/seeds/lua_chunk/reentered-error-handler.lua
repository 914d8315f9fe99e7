-- An error handler that catches errors itself: LuaJIT enters it again for the error that stops
-- it, where no instruction hook runs.
xpcall(function() error('x') end, function() while true do pcall(error) end end)
