-- An error handler that loops for ever once its function has run too long.
xpcall(function() while true do end end, function(m) local k = 0 while true do k = k + 1 end end)
